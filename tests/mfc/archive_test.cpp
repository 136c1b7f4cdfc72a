// Archive bytes on the wire: the string length prefixes, the general read form (UTF-16, 16-,
// 32- and 64-bit lengths, a zero character), and errors for every early end.
#include <afx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Returns the bytes that write produces. The inner block ends the archive first, since its
// destructor flushes the buffered rest into the file. write is a plain function pointer, so only
// lambdas without captures can be passed.
std::string Stored(void (*write)(CArchive&)) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
  }
  return std::string(reinterpret_cast<const char*>(file.GetData()), size_t(file.GetLength()));
}

// A file over fixed bytes that hands out at most `piece` bytes per read, as a socket does.
class PieceFile : public CFile {
 public:
  PieceFile(std::string bytes, size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}
  UINT Read(void* out, UINT n) override {
    // The smallest of the request, the piece size and what is left. Because at_ grows by no more
    // than the remainder, the subtraction cannot wrap, and at the end the read returns 0.
    size_t k = std::min({size_t(n), piece_, bytes_.size() - at_});
    std::memcpy(out, bytes_.data() + at_, k);
    at_ += k;
    return UINT(k);
  }

 private:
  std::string bytes_;
  size_t piece_;
  size_t at_ = 0;
};

CString Load(const std::string& bytes, size_t piece = 4096) {
  PieceFile file(bytes, piece);
  CArchive ar(&file, CArchive::load, 4096);
  CString s;
  ar >> s;
  return s;
}

// Loads one string and tells how it ended: the archive exception's cause, -100 for another MFC
// exception, or -1 when nothing was thrown. The archive handler has to stand first, because the
// base class handler would catch its exceptions too.
int CauseOf(const std::string& bytes) {
  try {
    Load(bytes);
  } catch (CArchiveException* e) {
    // The cause is copied out first, since Delete may free the exception.
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  } catch (CException* e) {
    e->Delete();
    return -100;
  }
  return -1;
}

TEST(ArchiveWire, StringPrefixesByLength) {
  // Up to 254 the length is one byte. From 255 on, FF announces a 16-bit length, and FF FF FF a
  // 32-bit one. 65534 already needs the long form, because as a 16-bit length it would read FF FE
  // FF, the mark for UTF-16 text. 70000 is 0x11170, stored as 70 11 01 00.
  struct Case {
    size_t length;
    std::string prefix;
  } cases[] = {
      {0, std::string("\x00", 1)},
      {1, "\x01"},
      {254, "\xFE"},
      {255, std::string("\xFF\xFF\x00", 3)},
      {65533, "\xFF\xFD\xFF"},
      {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
      {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
  };
  for (const Case& c : cases) {
    // Static, so that the lambda can use it without a capture.
    static std::string text;
    text.assign(c.length, 'q');
    const std::string bytes = Stored([](CArchive& ar) { ar << CString(text.c_str()); });
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;
    // Pieces of 7 bytes make the longer strings arrive over many reads.
    EXPECT_EQ(Load(bytes, 7), CString(text.c_str())) << c.length;
  }
}

TEST(ArchiveWire, ScalarsAreLittleEndian) {
  const std::string bytes = Stored([](CArchive& ar) {
    ar << WORD(0x0102) << DWORD(0x03040506) << int(-2) << BYTE(7) << WORD(0);
  });
  // The length 13 is given because the text contains zeros, at which a plain literal would end. -2
  // appears as FE FF FF FF.
  EXPECT_EQ(bytes, std::string("\x02\x01\x06\x05\x04\x03\xFE\xFF\xFF\xFF\x07\x00\x00", 13));
}

TEST(ArchiveWire, GeneralFormsLoad) {
  // FF FE FF marks UTF-16, and an ordinary length prefix follows that counts 16-bit units: 2 for
  // "h\0i\0", which is four bytes. B8 AF is U+AFB8, the Korean syllable expected. Where a zero
  // character lies inside, the announced length is still read, but the value ends before the zero.
  // Literals are split after the prefix so that a hex escape does not swallow the letters a to c.
  struct Case {
    const char* what;
    std::string bytes;
    CString expected;
  } cases[] = {
      {"8-bit", std::string("\x03" "abc", 4), "abc"},
      {"16-bit length", std::string("\xFF\x03\x00" "abc", 6), "abc"},
      {"32-bit length", std::string("\xFF\xFF\xFF\x03\x00\x00\x00" "abc", 10), "abc"},
      {"64-bit length",
       std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x03\x00\x00\x00\x00\x00\x00\x00" "abc", 18),
       "abc"},
      {"zero inside", std::string("\x04" "ab\0c", 5), "ab"},
      {"UTF-16", std::string("\xFF\xFE\xFF\x02" "h\0i\0", 8), "hi"},
      {"UTF-16 Korean", std::string("\xFF\xFE\xFF\x02\xB8\xAF" "1\0", 8), "꾸1"},
      {"UTF-16 16-bit length", std::string("\xFF\xFE\xFF\xFF\x01\x00" "x\0", 8), "x"},
      {"UTF-16 zero inside", std::string("\xFF\xFE\xFF\x03" "a\0\0\0b\0", 10), "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.bytes), c.expected) << c.what;
    // One byte per read splits each multi-byte prefix and each UTF-16 unit, so the archive has to
    // join them across reads.
    EXPECT_EQ(Load(c.bytes, 1), c.expected) << c.what << " in 1-byte pieces";
  }
}

TEST(ArchiveWire, SixtyFourBitLengthAboveLimitIsFormatError) {
  // Seven FF bytes lead to the 64-bit length 0x80000000, one more than 0x7FFFFFFF. No characters
  // follow, so getting badIndex and not endOfFile shows that the length is checked before the text
  // is read.
  const std::string bytes("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00\x00\x80\x00\x00\x00\x00", 15);
  EXPECT_EQ(CauseOf(bytes), CArchiveException::badIndex);
}

TEST(ArchiveWire, EveryEarlyEndIsEndOfFile) {
  const std::string full = Stored([](CArchive& ar) {
    ar << int(2) << CString("first") << DWORD(100) << CString(std::string(300, 'x').c_str())
       << DWORD(200);
  });
  // The full stream has 4 + 6 + 4 + 303 + 4 = 321 bytes. Cuts from 0 to 320 each lack at least the
  // last byte, so the chain of reads below cannot finish, wherever the cut falls.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    PieceFile file(full.substr(0, cut), 5);
    CArchive ar(&file, CArchive::load, 4096);
    // Stays -1 if no exception comes, which fails the check for that cut.
    int cause = -1;
    try {
      int count;
      CString a, b;
      DWORD t1, t2;
      ar >> count >> a >> t1 >> b >> t2;
    } catch (CArchiveException* e) {
      cause = e->m_cause;
      e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::endOfFile) << "cut at " << cut;
  }
}

TEST(ArchiveWire, AnnouncedLengthBeyondTheStreamEndsWithoutAllocatingIt) {
  // 0x7FFFFFFF bytes announced, three present.
  EXPECT_EQ(CauseOf(std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F" "abc", 10)),
            CArchiveException::endOfFile);
  EXPECT_EQ(CauseOf(std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\x7F" "ab", 11)),
            CArchiveException::endOfFile);
}

TEST(ArchiveWire, StoreWritesOnFlushAndOnDelete) {
  CMemFile file;
  // Built with new so that the test can choose the moment at which the destructor runs.
  auto* ar = new CArchive(&file, CArchive::store, 4096);
  *ar << WORD(0);
  EXPECT_EQ(file.GetLength(), 0u) << "buffered until flushed";
  ar->Flush();
  EXPECT_EQ(file.GetLength(), 2u);
  *ar << WORD(1) << CString("n") << DWORD(5);
  // The destructor writes what came after the flush: 2 bytes for the word, 2 for the string and 4
  // for the last number, making 10 in all.
  delete ar;
  const std::string bytes(reinterpret_cast<const char*>(file.GetData()), size_t(file.GetLength()));
  EXPECT_EQ(bytes, std::string("\x00\x00\x01\x00\x01n\x05\x00\x00\x00", 10));
}

TEST(ArchiveWire, WritesLargerThanTheBufferArriveWhole) {
  CMemFile file;
  const std::string big(10000, 'z');
  {
    // The text is far larger than the 128-byte buffer, on the way out and again on the way in. Its
    // length of 10000 takes the three-byte prefix.
    CArchive ar(&file, CArchive::store, 128);
    ar << CString(big.c_str());
  }
  ASSERT_EQ(file.GetLength(), 3u + big.size());
  // Storing left the file position at the end, so loading without this would find nothing.
  file.SeekToBegin();
  CArchive in(&file, CArchive::load, 128);
  CString back;
  in >> back;
  EXPECT_EQ(back.GetLength(), int(big.size()));
  EXPECT_EQ(back, CString(big.c_str()));
}

TEST(ArchiveErrors, WrongDirectionAndStockTexts) {
  CMemFile file;
  // An archive's direction is fixed when it is built, so extracting from this one must throw.
  CArchive ar(&file, CArchive::store);
  int cause = -1;
  try {
    BYTE b;
    ar >> b;
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CArchiveException::writeOnly);

  char text[256];
  CArchiveException eof(CArchiveException::endOfFile);
  ASSERT_TRUE(eof.GetErrorMessage(text, sizeof text));
  EXPECT_STREQ(text, "An attempt was made to access an unnamed file past its end.");
  // A file name given to the exception takes the place of "an unnamed file" in the text.
  CArchiveException named(CArchiveException::endOfFile, "scores.dat");
  named.GetErrorMessage(text, sizeof text);
  EXPECT_STREQ(text, "An attempt was made to access scores.dat past its end.");
  char small[8];
  ASSERT_TRUE(eof.GetErrorMessage(small, sizeof small));
  EXPECT_EQ(std::strlen(small), 7u) << "cut to the buffer and terminated";
}

}  // namespace
