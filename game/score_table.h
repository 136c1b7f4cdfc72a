// The table of best times: time in milliseconds -> player name, fastest first. Inserting a time
// that is already present keeps the entry that was there (std::map::emplace does exactly that).
#pragma once

#include <afx.h>

#include <map>

typedef std::map<DWORD, CString> ScoreTable;
