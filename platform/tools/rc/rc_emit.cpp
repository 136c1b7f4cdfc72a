// The generated table: one byte array per resource and the entries that point at them,
// registered by a static object when the program starts.
#include <sstream>

#include "rc_resources.h"

namespace rc {

std::string EmitTable(const std::vector<Resource>& resources, const std::string& script) {
  std::ostringstream out;
  out << "// Compiled by quorbent_rc from " << script << ". Do not edit.\n"
      << "#include \"kernel/resource_table.h\"\n\nnamespace {\n\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    out << "const unsigned char kData" << i << "[] = {";
    const auto& d = resources[i].data;
    for (size_t k = 0; k < d.size(); ++k) {
      if (k % 16 == 0) out << "\n   ";
      out << ' ' << unsigned(d[k]) << ',';
    }
    out << "\n};\n";
  }
  out << "\nconst platform::ResourceEntry kEntries[] = {\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    const Resource& r = resources[i];
    out << "    {" << r.type << ", " << r.id << ", " << r.language << ", kData" << i
        << ", sizeof kData" << i << "},\n";
  }
  if (resources.empty()) out << "    {0, 0, 0, nullptr, 0},\n";
  out << "};\n\nstruct Registration {\n  Registration() {\n"
      << "    platform::RegisterResourceTable(kEntries, " << resources.size() << ");\n"
      << "  }\n} g_registration;\n\n}  // namespace\n";
  return out.str();
}

}  // namespace rc
