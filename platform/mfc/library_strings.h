// The library's own English texts (error messages, dialog titles), as it shows them.
#pragma once

namespace mfc_text {

// Inline constants give the texts one definition shared by the sources that include them. Both
// arrays are looked up by the numeric cause, with the no-error text at index 0, so the order of
// entries is part of their meaning: inserting or moving one shifts the texts that follow. The %1
// marks are stored as they stand and have to be replaced before a text is shown.
inline constexpr char kUnnamedFile[] = "an unnamed file";
inline constexpr char kOutOfMemory[] = "Out of memory.";
inline constexpr char kNotSupported[] = "An unsupported operation was attempted.";
inline constexpr char kNoErrorMessage[] = "No error message is available.";
// CWinApp::DoPromptFileName picks one of these two captions by its open or save flag.
inline constexpr char kOpenTitle[] = "Open";
inline constexpr char kSaveAsTitle[] = "Save As";
// Label and pattern in the '|' form that CFileDialog::DoModal splits; the bars stand at offsets
// 15, 19 and 20.
inline constexpr char kAllFilesFilter[] = "All Files (*.*)|*.*||";
inline constexpr char kUntitled[] = "Untitled";
inline constexpr char kFailedToOpen[] = "Failed to open document.";
inline constexpr char kFailedToSave[] = "Failed to save document.";

// Archive errors by cause; %1 is the file name.
inline constexpr const char* kArchiveErrors[] = {
    "No error occurred.",
    "An unknown error occurred while accessing %1.",
    "An attempt was made to write to the reading %1.",
    "An attempt was made to access %1 past its end.",
    "An attempt was made to read from the writing %1.",
    "%1 has a bad format.",
    "%1 contained an unexpected object.",
    "%1 contains an incorrect schema.",
};

// File errors by cause; %1 is the file name.
inline constexpr const char* kFileErrors[] = {
    "No error occurred.",
    "An unknown error occurred while accessing %1.",
    "%1 was not found.",
    "%1 contains an invalid path.",
    "%1 could not be opened because there are too many open files.",
    "Access to %1 was denied.",
    "An invalid file handle was associated with %1.",
    "%1 could not be removed because it is the current directory.",
    "%1 could not be created because the directory is full.",
    "Seek failed on %1",
    "A hardware I/O error was reported while accessing %1.",
    "A sharing violation occurred while accessing %1.",
    "A locking violation occurred while accessing %1.",
    "Disk full while accessing %1.",
    "An attempt was made to access %1 past its end.",
};

}  // namespace mfc_text
