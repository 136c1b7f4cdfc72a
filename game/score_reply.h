// Reading the score server's reply: a signed 32-bit count, then count times a name and a 32-bit
// time. Names come in the archive's general string form (8-bit or UTF-16 text, 8- to 64-bit
// lengths). What a server announces is bounded before anything is allocated for it: no real
// table comes near these limits, and a larger announcement is the archive's format error.
#pragma once

#include <afx.h>

#include "score_table.h"

const ULONGLONG kMaxScoreNameLength = 1024;  // characters (bytes, or UTF-16 units)
const int kMaxScoreEntries = 10000;

// Reads one name; a zero character ends it. UTF-16 text is converted to the ANSI code page.
// Throws the archive's end-of-file error when the reply ends early and its format error for a
// length above the bound.
void ReadScoreName(CArchive& ar, CString& name);

// Reads one reply into table. The count comes first: a reply that breaks off in it (or announces
// too many entries) leaves the table as it was; otherwise the table is emptied and keeps the
// entries read completely, the first of equal times winning.
void ReadScoreReply(CArchive& ar, ScoreTable& table);
