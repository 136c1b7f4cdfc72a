// The shell command of the command line: a word without '-' or '/' is a file to open, the
// print switches print it, anything else is left to the program.
#include <string>
#include <vector>

#include "mfc_internal.h"

// Turns the command line into a shell command and carries it out. ParseCommandLine splits the line
// into words, strips the switch character and feeds each word to ParseParam, which fills in this
// object from its FileNew default. ProcessShellCommand then acts on the result, so it has to run
// after the parsing.
CCommandLineInfo::CCommandLineInfo()
    : m_nShellCommand(FileNew), m_bShowSplash(TRUE), m_bRunEmbedded(FALSE), m_bRunAutomated(FALSE) {}

void CCommandLineInfo::ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast) {
  const CString param(pszParam);
  if (bFlag) {
    if (param.CompareNoCase("p") == 0) {
      m_nShellCommand = FilePrint;
    } else if (param.CompareNoCase("pt") == 0) {
      m_nShellCommand = FilePrintTo;
    } else if (param.CompareNoCase("dde") == 0) {
      m_nShellCommand = FileDDE;
    } else if (param.CompareNoCase("Embedding") == 0) {
      m_bRunEmbedded = TRUE;
      m_bShowSplash = FALSE;
    } else if (param.CompareNoCase("Automation") == 0) {
      m_bRunAutomated = TRUE;
      m_bShowSplash = FALSE;
    } else if (param.CompareNoCase("Register") == 0 || param.CompareNoCase("Regserver") == 0) {
      m_nShellCommand = AppRegister;
    } else if (param.CompareNoCase("Unregister") == 0 ||
               param.CompareNoCase("Unregserver") == 0) {
      m_nShellCommand = AppUnregister;
    } else if (param.CompareNoCase("nologo") == 0) {
      m_bShowSplash = FALSE;
    }
  } else if (m_strFileName.IsEmpty()) {
    m_strFileName = param;
  } else if (m_nShellCommand == FilePrintTo) {
    // After the pt switch, the words that follow the file name fill printer, driver and port in
    // that order; further ones are ignored.
    if (m_strPrinterName.IsEmpty())
      m_strPrinterName = param;
    else if (m_strDriverName.IsEmpty())
      m_strDriverName = param;
    else if (m_strPortName.IsEmpty())
      m_strPortName = param;
  }
  // Decided at the last word, when all switches are known. "a.txt /p" therefore prints, while
  // "a.txt" alone turns FileNew into FileOpen.
  if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
}

namespace {

// The command line's words after the program's own, split as the Windows parsers do: spaces
// separate, double quotes group, backslashes before a quote escape it.
std::vector<std::string> SplitCommandLine(LPCSTR line) {
  std::vector<std::string> words;
  if (!line) return words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char* p = line;; ++p) {
    // The end of the line closes a word even inside an open quote.
    if (*p == 0 || ((*p == ' ' || *p == '\t') && !quoted)) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      if (*p == 0) break;
      continue;
    }
    // Set before the character is examined, so that a pair of quotes with nothing between them
    // still yields an empty word.
    inWord = true;
    if (*p == '\\') {
      size_t slashes = 0;
      while (p[slashes] == '\\') ++slashes;
      if (p[slashes] == '"') {
        // Each pair of backslashes before a quote gives one backslash, and an odd one left over
        // makes the quote literal: three backslashes and a quote give one backslash and a quote
        // character. p then stands on the quote, and the loop steps past it.
        word.append(slashes / 2, '\\');
        p += slashes;
        if (slashes % 2) {
          word += '"';
        } else {
          quoted = !quoted;
        }
      } else {
        // Backslashes not followed by a quote are kept as they are, so C:\dir\file comes through
        // unchanged. p stops on the last one because the loop advances once more.
        word.append(slashes, '\\');
        p += slashes - 1;
      }
    } else if (*p == '"') {
      quoted = !quoted;
    } else {
      word += *p;
    }
  }
  // The first word is the program's own name.
  if (!words.empty()) words.erase(words.begin());
  return words;
}

}  // namespace

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  const std::vector<std::string> words = SplitCommandLine(GetCommandLineA());
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    const bool flag = !w.empty() && (w[0] == '-' || w[0] == '/');
    rCmdInfo.ParseParam(flag ? w.c_str() + 1 : w.c_str(), flag, i + 1 == words.size());
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // A handler in the message map takes precedence; OnFileNew is called only when there is
      // none.
      if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
      if (!OpenDocumentFile(rCmdInfo.m_strFileName)) return FALSE;
      if (m_pMainWnd) m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
      // Printing from the command line ends the program.
      return FALSE;
    }
    // The remaining commands need no action here, and TRUE lets the program go on.
    default:
      return TRUE;
  }
}
