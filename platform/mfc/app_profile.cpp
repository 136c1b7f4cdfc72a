// The application's profile in the registry (HKCU\Software\<key>\<application>\<section>) and
// the recent-file list kept there.
#include <strsafe.h>

#include "mfc_internal.h"

// Stores an application's settings and recent-file names as registry values under one key per
// section. SetRegistryKey must come first: until then GetSectionKey returns null, reads give their
// defaults and writes return FALSE. Each profile call opens the section, does its work and closes
// it again. LoadStdProfileSettings creates the recent-file list and fills it from the profile; Add
// and Remove change only memory, and WriteList stores the result.
void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
  m_strRegistryKey = lpszRegistryKey;
  m_pszRegistryKey = m_strRegistryKey;
  m_pszProfileName = m_pszAppName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  CString key;
  // A string that cannot be loaded leaves the earlier key in force.
  if (key.LoadString(nIDRegistryKey)) SetRegistryKey(key);
}

// The caller must close the returned key. The section is created if missing, even for a read: key
// "Vendor", application "App" and section "Settings" give Software\Vendor\App\Settings.
HKEY CWinApp::GetSectionKey(LPCSTR lpszSection) {
  if (!m_pszRegistryKey || !*m_pszRegistryKey || !lpszSection) return nullptr;
  CString path;
  path.Format("Software\\%s\\%s\\%s", m_pszRegistryKey,
              m_pszProfileName ? m_pszProfileName : AfxGetAppName(), lpszSection);
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      NULL, &key, &disposition) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return UINT(nDefault);
  DWORD type = 0, value = 0, size = sizeof value;
  const LSTATUS status = RegQueryValueExA(key, lpszEntry, NULL, &type,
                                          reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(key);
  // A value of another type or size counts as missing. A negative number written by
  // WriteProfileInt comes back as its unsigned form, so the caller converts it to int.
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return UINT(nDefault);
  return value;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return FALSE;
  const DWORD value = DWORD(nValue);
  const LSTATUS status = RegSetValueExA(key, lpszEntry, 0, REG_DWORD,
                                        reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return CString(lpszDefault);
  DWORD type = 0, size = 0;
  CString result(lpszDefault);
  // The first query gets only the type and size, the second the data. Another type, a size of
  // 0x100000 bytes or more, or a failed second query leaves the default in result.
  if (RegQueryValueExA(key, lpszEntry, NULL, &type, NULL, &size) == ERROR_SUCCESS &&
      type == REG_SZ && size < 0x100000) {
    CString value;
    LPSTR buffer = value.GetBufferSetLength(int(size));
    if (RegQueryValueExA(key, lpszEntry, NULL, &type, reinterpret_cast<LPBYTE>(buffer), &size) ==
        ERROR_SUCCESS) {
      // The stored size normally includes the terminator, so the length is found anew from the
      // text: "abc" is stored as 4 bytes and ends up with length 3.
      value.ReleaseBuffer(-1);
      result = value;
    }
  }
  RegCloseKey(key);
  return result;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return FALSE;
  LSTATUS status;
  // A null value removes the entry; WriteList uses this for its empty slots.
  if (!lpszValue) {
    status = RegDeleteValueA(key, lpszEntry);
  } else {
    const CString value(lpszValue);
    status = RegSetValueExA(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                            DWORD(value.GetLength() + 1));
  }
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  if (nMaxMRU > 16) nMaxMRU = 16;
  // Drops the list of an earlier call, so this can be called again. With nMaxMRU 0 the pointer
  // stays null and AddToRecentFileList does nothing.
  delete m_pRecentFileList;
  m_pRecentFileList = nullptr;
  if (nMaxMRU) {
    m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", int(nMaxMRU));
    m_pRecentFileList->ReadList();
  }
  m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
  if (m_pRecentFileList) m_pRecentFileList->Add(lpszPathName);
}

CRecentFileList::CRecentFileList(UINT, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize)
    : m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nSize(nSize < 1 ? 1 : nSize > 16 ? 16 : nSize) {}

// The newest first; a name already in the list moves to the top.
void CRecentFileList::Add(LPCSTR lpszPathName) {
  const CString name(lpszPathName);
  if (name.IsEmpty()) return;
  // A name not found takes the last slot, pushing out the oldest. With four slots holding A B C D,
  // adding E gives E A B C, while adding C finds at = 2 and gives C A B D.
  int at = m_nSize - 1;
  for (int i = 0; i < m_nSize; ++i) {
    if (m_arrNames[i].CompareNoCase(name) == 0) {
      at = i;
      break;
    }
  }
  // Runs downward so that each name is copied before its slot is overwritten.
  for (int i = at; i > 0; --i) m_arrNames[i] = m_arrNames[i - 1];
  m_arrNames[0] = name;
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nSize) return;
  // Closes the gap by moving later names up one slot, which leaves the last one free.
  for (int i = nIndex; i < m_nSize - 1; ++i) m_arrNames[i] = m_arrNames[i + 1];
  m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::ReadList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < m_nSize; ++i) {
    char entry[32];
    // Entries count from 1, so slot 0 is "File1" with the format set by LoadStdProfileSettings.
    // WriteList must build the same names.
    StringCchPrintfA(entry, sizeof entry, m_strEntryFormat, i + 1);
    m_arrNames[i] = app->GetProfileString(m_strSectionName, entry, "");
  }
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < m_nSize; ++i) {
    char entry[32];
    StringCchPrintfA(entry, sizeof entry, m_strEntryFormat, i + 1);
    // Empty slots delete their entries; otherwise a removed name would return at the next
    // ReadList.
    app->WriteProfileString(m_strSectionName, entry,
                            m_arrNames[i].IsEmpty() ? nullptr : m_arrNames[i].GetString());
  }
}
