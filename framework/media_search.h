// Finding a media file named by a relative path in the places a program may be installed.
#pragma once

#include <windows.h>

// S_OK with the found path; FW_E_MEDIA_NOT_FOUND with the name itself (cut to size - 1) in path;
// E_INVALIDARG with path untouched for a null or empty name, a null path or a size below 10.
HRESULT FwFindMediaFile(char* path, int size, const char* name);

// True at the first fixed place that exists, out holding its (possibly relative) path; false
// with out holding the last candidate.
bool FwProbeMediaPaths(char* out, int size, const char* name, const char* exeFolder,
                       const char* exeBaseName, const char* sdkMediaFolder);

// True when a folder from startFolder upwards (never the root) holds relativeName, with out the
// full path.
bool FwSearchParentFolders(char* out, int size, const char* startFolder, const char* relativeName);

// S_OK with the SDK media folder ending in a backslash; E_INVALIDARG for a null path, a size
// below 1 or a folder too long for "\Media\"; E_FAIL when the registry holds no entry.
HRESULT FwGetSdkMediaPath(char* path, int size);
