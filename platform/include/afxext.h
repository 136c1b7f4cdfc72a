// Extension classes of the class library. This program uses none beyond the core windowing
// classes, which it gets from here too.
#pragma once

#include "afxwin.h"
