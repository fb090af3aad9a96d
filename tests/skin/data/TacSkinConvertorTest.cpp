/*
 * Builds packed skin packages in memory, either whole or by hand from a header and entry heads,
 * and feeds them to the reader through SetPackedData before UnpackSkin. The tests cover a good
 * package, a wrong magic that warns through the shared sink, empty packages and entries, each size
 * and count check with its own error text, every truncation and single-byte change, loading from a
 * file, and the stored skin's length-prefixed data property. After a failed unpack the reader is
 * expected to hold no entries and no options.
 */
#include "skin/data/TacSkinConvertor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "skin/data/TacWarningSink.h"
#include "skin/data/TsStoredSkin.h"
#include "support/SkinFiles.h"

using testing_support::Bytes;
using testing_support::MakePackage;
using testing_support::PutU32;
using testing_support::ToBytes;

namespace {

// Adds i >> 5 to the 7-step sequence so it does not repeat every 256 bytes: at i + 256 the value
// is 8 higher.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) {
    b[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 5));
  }
  return b;
}

// Four entries, of which options.DAT goes to Options rather than Files. The three images have
// mixed-case names, and the largest is 70000 bytes.
Bytes SamplePackage() {
  return MakePackage({{"options.DAT", ToBytes("[GLOBALINFO]\nVERSION=5.41\n")},
                      {"ButtonHuge.Bmp", Pattern(5000, 1)},
                      {"Sky.jpg", Pattern(300, 2)},
                      {"Master.bmp", Pattern(70000, 3)}});
}

// One entry's head: name length, name, unpacked size.
Bytes EntryHead(const std::string& name, std::uint32_t nameLength, std::uint32_t size) {
  Bytes b;
  // Two four-byte fields plus the name bytes.
  b.reserve(8 + name.size());
  // The length is passed apart from name.size() so a test can claim a length the name bytes do not
  // match.
  PutU32(b, nameLength);
  b.insert(b.end(), name.begin(), name.end());
  PutU32(b, size);
  return b;
}

// Package header and one entry head, for building broken packages by hand.
Bytes Head(std::uint32_t count, const std::string& name, std::uint32_t nameLength, std::uint32_t size) {
  // Four magic bytes, the entry count, then one entry head; the caller appends the entry's stream
  // with Join.
  Bytes b = {'A', 'S', 'z', 'f'};
  PutU32(b, count);
  const Bytes entry = EntryHead(name, nameLength, size);
  b.insert(b.end(), entry.begin(), entry.end());
  return b;
}

Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(TacSkinConvertor, UnpacksEntriesInOrderAndEndsOnTheLastStream) {
  Bytes package = SamplePackage();
  // Records where the package ends, so the position check below proves the reader stops after the
  // last stream and never reads the four trailing bytes.
  const std::size_t end = package.size();
  package.insert(package.end(), {'t', 'a', 'i', 'l'});  // whatever follows the last stream is not read
  TacSkinConvertor reader;
  reader.SetPackedData(package);
  ASSERT_TRUE(reader.UnpackSkin());
  EXPECT_EQ(reader.PackedPosition(), end);
  // Counts only the entries that are not options: three of the four.
  EXPECT_EQ(reader.ImageFileCount, 3);
  ASSERT_TRUE(reader.Options.has_value());
  EXPECT_EQ(*reader.Options, ToBytes("[GLOBALINFO]\nVERSION=5.41\n"));
  ASSERT_EQ(reader.Files.size(), 3u);
  EXPECT_EQ(reader.Files[0].FileName, "ButtonHuge.Bmp");
  EXPECT_TRUE(reader.Files[0].IsBitmap);
  EXPECT_EQ(reader.Files[0].Data, Pattern(5000, 1));
  EXPECT_EQ(reader.Files[1].FileName, "Sky.jpg");
  EXPECT_FALSE(reader.Files[1].IsBitmap);
  EXPECT_EQ(reader.Files[2].Data, Pattern(70000, 3));

  // Look-ups compare the upper-cased stored name with the name as given.
  EXPECT_EQ(reader.FindImage("MASTER.BMP"), &reader.Files[2]);
  EXPECT_EQ(reader.FindImage("Master.bmp"), nullptr);

  // Clear also drops the bytes given by SetPackedData, as the last check shows.
  reader.Clear();
  EXPECT_TRUE(reader.Files.empty());
  EXPECT_FALSE(reader.Options.has_value());
  EXPECT_FALSE(reader.HasPackedData());
}

TEST(TacSkinConvertor, WrongMagicWarnsAndLeavesNothing) {
  // The sink is shared by all tests, so its record is emptied before warnings are counted.
  WarningSink().ClearRecorded();
  Bytes package = SamplePackage();
  package[3] = 'F';
  TacSkinConvertor reader;
  reader.SetPackedData(package);
  // A bad magic warns and returns false instead of throwing, and leaves the reader empty.
  EXPECT_FALSE(reader.UnpackSkin());
  ASSERT_EQ(WarningSink().Recorded().size(), 1u);
  EXPECT_EQ(WarningSink().Recorded()[0].Caption, "Warning");
  EXPECT_EQ(WarningSink().Recorded()[0].Text, "Loaded data is not a packed skin file");
  EXPECT_TRUE(reader.Files.empty());
  EXPECT_FALSE(reader.Options.has_value());
  EXPECT_FALSE(reader.HasPackedData());

  std::string shown;
  // Once a handler is set, the warning goes to it; caption and text are joined here so both can be
  // checked at once.
  WarningSink().SetHandler([&](std::string_view caption, std::string_view text) {
    shown = std::string(caption) + ": " + std::string(text);
  });
  // Two bytes, too short even for the magic, take the same warning path.
  reader.SetPackedData(Bytes{'A', 'S'});
  EXPECT_FALSE(reader.UnpackSkin());
  // Removes the handler so later warnings do not write into the captured string after it goes out
  // of scope.
  WarningSink().SetHandler({});
  EXPECT_EQ(shown, "Warning: Loaded data is not a packed skin file");
}

TEST(TacSkinConvertor, EmptyPackagesAndEmptyEntriesAreReadWithoutOptions) {
  TacSkinConvertor reader;
  const Bytes none = MakePackage({});
  reader.SetPackedData(none);
  ASSERT_TRUE(reader.UnpackSkin());
  // A package with no entries gives -1 here, not 0.
  EXPECT_EQ(reader.ImageFileCount, -1);
  EXPECT_FALSE(reader.Options.has_value());

  // An empty options entry still sets Options, to an empty value, which differs from having no
  // options entry at all.
  const Bytes empty = MakePackage({{"Empty.bmp", {}}, {"Options.dat", {}}});
  reader.SetPackedData(empty);
  ASSERT_TRUE(reader.UnpackSkin());
  ASSERT_EQ(reader.Files.size(), 1u);
  EXPECT_TRUE(reader.Files[0].Data.empty());
  ASSERT_TRUE(reader.Options.has_value());
  EXPECT_TRUE(reader.Options->empty());
  EXPECT_EQ(reader.PackedPosition(), empty.size());
}

// Each case reaches its own check (the ones before it pass) and is told apart
// by its message.
TEST(TacSkinConvertor, PackagesThatDoNotFitTheirCountsAndSizesRaiseClearErrors) {
  // One 100-byte payload, deflated; each case pairs it with heads whose counts or sizes do not fit
  // it.
  const Bytes stream = testing_support::Deflate(Pattern(100, 5));
  const Bytes corrupt = [&] {
    Bytes b = stream;
    // Changes two bytes past the two-byte zlib header, so the header still reads but the data is
    // expected not to inflate.
    b[4] ^= 0xFF;
    b[5] ^= 0xFF;
    return b;
  }();
  struct Case {
    const char* what;
    Bytes data;
    bool decompression;
    const char* message;  // a part of the error's text
  };
  // Worked sizes: 0x7FFFFFFF is 2147483647, and MaxEntrySize + 1 is 67108865. The 10000000-byte
  // claim is under the entry limit yet is rejected against the short stream. The 99 and 101 claims
  // show the inflated size must match exactly.
  const Case cases[] = {
      {"no entry count", Bytes{'A', 'S', 'z', 'f', 1, 0}, false, "no room for the entry count"},
      {"entry count larger than the data", Join(Head(1000, "a", 1, 100), stream), false,
       "claims 1000 entries, more than its"},
      {"no name length after the first entry", Join(Head(2, "a", 1, 100), Join(stream, Bytes(3, 0))), false,
       "no room for an entry's name length"},
      {"name longer than the data", Join(Head(1, "", 0x7FFFFFFF, 0), Bytes(16, 0)), false,
       "entry 1 has a name of 2147483647 bytes, longer than the data left"},
      {"no unpacked size",
       Bytes{'A', 'S', 'z', 'f', 1, 0, 0, 0, 10, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 0, 0},
       false, "no room for an entry's unpacked size"},
      // Room enough for the ratio, but above the limit of any one entry.
      {"unpacked size beyond the entry limit",
       Join(Head(1, "a", 1, TacSkinConvertor::MaxEntrySize + 1), Bytes(70'000, 0)), false,
       "claims an unpacked size of 67108865 bytes"},
      {"unpacked size beyond what the stream can hold", Join(Head(1, "a", 1, 10'000'000), stream), false,
       "claims an unpacked size of 10000000 bytes"},
      {"stream longer than its size", Join(Head(1, "a", 1, 99), stream), true, "inflates to more than"},
      {"stream shorter than its size", Join(Head(1, "a", 1, 101), stream), true, "inflates to fewer bytes"},
      {"truncated stream", Join(Head(1, "a", 1, 100), Bytes(stream.begin(), stream.end() - 6)), true,
       "is truncated: its zlib stream does not end"},
      {"corrupt stream", Join(Head(1, "a", 1, 100), corrupt), true, "does not inflate"},
      {"not a zlib stream", Join(Head(1, "a", 1, 100), Pattern(120, 9)), true, "does not inflate"},
  };
  // The flag tells which handler the error must reach; the EDecompressionError handler is listed
  // first so it is tried before ESkinError.
  const auto expectError = [](TacSkinConvertor& reader, const char* what, bool decompression, const char* message) {
    try {
      reader.UnpackSkin();
      ADD_FAILURE() << what << ": no error";
    } catch (const EDecompressionError& e) {
      EXPECT_TRUE(decompression) << what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << what << ": " << e.what();
    } catch (const ESkinError& e) {
      EXPECT_FALSE(decompression) << what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << what << ": " << e.what();
    }
    // Whatever the failure, no partial entries or options may remain.
    EXPECT_TRUE(reader.Files.empty()) << what;
    EXPECT_FALSE(reader.Options.has_value()) << what;
  };
  for (const Case& c : cases) {
    TacSkinConvertor reader;
    reader.SetPackedData(c.data);
    expectError(reader, c.what, c.decompression, c.message);
  }
  // Entries that each fit, but not all together: three of 100 bytes under a limit of 250.
  const Bytes package = Join(Join(Head(3, "a", 1, 100), stream),
                             Join(Join(EntryHead("b", 1, 100), stream), Join(EntryHead("c", 1, 100), stream)));
  TacSkinConvertor reader;
  // Each entry unpacks to 100 bytes, so the third takes the total to 300, past 250. With a limit
  // of 300 the total equals the limit and passes.
  reader.UnpackedTotalLimit = 250;
  reader.SetPackedData(package);
  expectError(reader, "entries together beyond the limit", false, "unpacks to more than 250 bytes");
  reader.UnpackedTotalLimit = 300;
  reader.SetPackedData(package);
  EXPECT_TRUE(reader.UnpackSkin());
  EXPECT_EQ(reader.Files.size(), 3u);
}

TEST(TacSkinConvertor, EveryTruncationAndByteFlipFailsCleanly) {
  const Bytes package = MakePackage({{"Options.dat", ToBytes("[A]\nB=1\n")}, {"X.bmp", Pattern(700, 4)}});
  // Every prefix, from the bare magic up to one byte short, must throw ESkinError rather than
  // succeed or crash.
  for (std::size_t length = 4; length < package.size(); ++length) {
    TacSkinConvertor reader;
    reader.SetPackedData(std::span(package.data(), length));
    EXPECT_THROW(reader.UnpackSkin(), ESkinError) << "length " << length;
  }
  // A changed byte can still leave a valid package, so success is allowed. Only an exception other
  // than ESkinError, or a crash, fails the test.
  for (std::size_t i = 4; i < package.size(); ++i) {
    Bytes flipped = package;
    flipped[i] ^= 0x5A;
    TacSkinConvertor reader;
    reader.SetPackedData(flipped);
    try {
      reader.UnpackSkin();
    } catch (const ESkinError&) {
    }
  }
}

TEST(TacSkinConvertor, LoadPackageFileReadsAnExistingFileOnly) {
  const std::filesystem::path folder = std::filesystem::path(VX_TEST_OUTPUT_DIR) / "packages";
  std::filesystem::create_directories(folder);
  std::unique_ptr<TacSkinConvertor> reader;
  // A missing file returns false and leaves the pointer null.
  EXPECT_FALSE(LoadPackageFile(folder / "missing.asz", reader, true));
  EXPECT_EQ(reader, nullptr);

  testing_support::WriteFileBytes((folder / "sample.asz").string(), SamplePackage());
  ASSERT_TRUE(LoadPackageFile(folder / "sample.asz", reader, false));
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->Files.size(), 3u);
  EXPECT_TRUE(reader->HasPackedData());

  // An existing reader is emptied and reused.
  TacSkinConvertor* same = reader.get();
  testing_support::WriteFileBytes((folder / "small.asz").string(), MakePackage({{"One.bmp", Pattern(10, 1)}}));
  // With true, unlike false above, no packed data is kept after unpacking, as the last check
  // shows; the existing object is reused.
  ASSERT_TRUE(LoadPackageFile(folder / "small.asz", reader, true));
  EXPECT_EQ(reader.get(), same);
  EXPECT_EQ(reader->Files.size(), 1u);
  EXPECT_FALSE(reader->Options.has_value());
  EXPECT_FALSE(reader->HasPackedData());
}

TEST(TsStoredSkin, DataPropertyIsALengthFollowedByTheBytes) {
  TsStoredSkin skin;
  EXPECT_EQ(skin.Shadow1Blur, -1);
  EXPECT_EQ(skin.BorderColor, 0xFF00FF);
  Bytes stored;
  // WriteData appends a four-byte length and then the bytes, so an empty Data writes only a zero
  // length.
  skin.WriteData(stored);
  EXPECT_EQ(stored, (Bytes{0, 0, 0, 0}));  // written also when empty

  skin.Data = SamplePackage();
  stored.clear();
  skin.WriteData(stored);
  TsStoredSkin copy;
  copy.ReadData(stored);
  EXPECT_EQ(copy.Data, skin.Data);

  // Without its last byte, the data holds one byte less than its length claims.
  stored.pop_back();
  EXPECT_THROW(copy.ReadData(stored), ESkinError);
  // Two bytes cannot hold the four-byte length.
  EXPECT_THROW(copy.ReadData(Bytes{1, 0}), ESkinError);
}
