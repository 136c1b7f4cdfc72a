// quorbent_rc SCRIPT.rc OUTPUT.cpp [-I DIR]... [-d DEPFILE]: compiles a resource script into
// the table source the program links. Errors name the file and line; the exit code is 1.
#include <fstream>
#include <iostream>

#include "rc_resources.h"

int main(int argc, char** argv) {
  std::vector<std::string> includes, positional;
  std::string depfile;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A lone -I or -d as the last argument has no value to take and falls through to the
    // positional list.
    if (a == "-I" && i + 1 < argc) includes.push_back(argv[++i]);
    else if (a.rfind("-I", 0) == 0 && a.size() > 2) includes.push_back(a.substr(2));
    else if (a == "-d" && i + 1 < argc) depfile = argv[++i];
    else positional.push_back(a);
  }
  if (positional.size() != 2) {
    std::cerr << "usage: quorbent_rc SCRIPT.rc OUTPUT.cpp [-I DIR]... [-d DEPFILE]\n";
    return 2;
  }
  try {
    rc::Source source = rc::Preprocess(positional[0], includes);
    // The cursor keeps references to the source and its tokens, and the compiler one to the
    // cursor, so they are declared in this order and must live until the table is built.
    rc::Cursor cursor(source.tokens, source);
    rc::Compiler compiler{cursor};
    compiler.Run();
    // The whole table is built in memory before the output is opened, so an error in the script
    // leaves an existing output file untouched.
    const std::string table = rc::EmitTable(compiler.resources, positional[0]);
    std::ofstream out(positional[1], std::ios::binary | std::ios::trunc);
    if (!out || !(out << table)) {
      std::cerr << positional[1] << ": error: cannot write the output\n";
      return 1;
    }
    // Writes a make rule: the output depends on the script and its includes, then on the files the
    // compiler itself read, such as icons.
    if (!depfile.empty()) {
      std::ofstream dep(depfile, std::ios::trunc);
      dep << positional[1] << ":";
      for (const std::string& f : source.filesRead) dep << " \\\n  " << f;
      for (const std::string& f : compiler.filesRead) dep << " \\\n  " << f;
      dep << "\n";
    }
  } catch (const rc::Error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
