/*
 * Checks what a store keeps in memory against what reaches its file, by closing and reopening
 * stores or by reading and changing rows with SQL behind an open one. Values of all three types go
 * through setters, Save or the closing of the store, and a later load. Further tests make saving
 * fail through a file size limit, plant damaged rows, or give the store no usable file. The store
 * must keep answering from memory in those cases, and its dirty state must tell whether changes
 * still wait to be written.
 */
#include "engine/storage/PreferencesStore.h"

#include <climits>
#include <cmath>
#include <limits>

#include <signal.h>
#include <sys/resource.h>

#include "StorageFixture.h"
#include "engine/base/Log.h"

namespace pc::test {
namespace {

using PreferencesStoreTest = StorageFixture;
using namespace std::string_literals;

// Picks the setter by the type the variant holds, so a map of mixed values can fill a store. The
// last branch takes a string for granted: std::get would throw for anything else.
void Put(PreferencesStore& store, const std::string& key, const PrefValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) {
        store.SetInt(key, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        store.SetFloat(key, *real);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

TEST_F(PreferencesStoreTest, ValuesAndTheirTypesSurviveAReopen) {
    // The values sit at the edges of their types, and one key is empty. The s suffix matters for
    // "Bytes": it makes a std::string that keeps what follows the zero byte, where a plain literal
    // would end after "a". The same text also holds a byte that is not valid UTF-8.
    const PrefMap values = {
        {"LevelCount", int32_t{3}},
        {"Min", std::numeric_limits<int32_t>::min()},
        {"Max", std::numeric_limits<int32_t>::max()},
        {"Volume", 0.1f},
        {"Tiny", std::numeric_limits<float>::denorm_min()},
        {"Far", -std::numeric_limits<float>::infinity()},
        {"CompeleteLevelIndexArray", "3|7|12"s},
        {"Empty", ""s},
        {"Bytes", "a\0b\xff 数据"s},
        {"5", RandomText(300 * 1024, 5)},
        {"", int32_t{-1}},
    };
    {
        PreferencesStore store(PrefsPath());
        for (const auto& [key, value] : values) {
            Put(store, key, value);
        }
        // Kept out of the map because NaN is not equal to itself. It is checked with isnan below
        // and erased before the maps are compared.
        store.SetFloat("NotANumber", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(store.Save());
    }
    PreferencesStore reopened(PrefsPath());
    PrefMap contents = Contents(reopened);
    EXPECT_TRUE(std::isnan(reopened.GetFloat("NotANumber")));
    contents.erase("NotANumber");
    EXPECT_EQ(Describe(contents), Describe(values));
    // A load of sound values must log nothing at all.
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PreferencesStoreTest, GetOfAnotherTypeOrAbsentKeyGivesTheDefault) {
    PreferencesStore store(PrefsPath());
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "text");
    // Asks for each key through all three getters. The key "int" gives 5 to GetInt but 7.5 to
    // GetFloat, so a number is not converted to the other type.
    for (const char* key : {"int", "float", "string", "absent"}) {
        // As a string_view the name is compared by its characters; comparing the bare pointers
        // would compare addresses.
        const std::string_view name = key;
        SCOPED_TRACE(key);
        EXPECT_EQ(store.GetInt(key, 7), name == "int" ? 5 : 7);
        EXPECT_EQ(store.GetFloat(key, 7.5f), name == "float" ? 2.5f : 7.5f);
        EXPECT_EQ(store.GetString(key, "none"), name == "string" ? "text" : "none");
        EXPECT_EQ(store.HasKey(key), name != "absent");
    }
    // Without a default argument, an absent key gives zero or an empty string.
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");

    // A key written with another type takes that type, in memory and in the file.
    store.SetString("int", "now text");
    store.Save();
    PreferencesStore reopened(PrefsPath());
    // The old 5 must not come back: the key now holds text, so GetInt falls back to its default.
    EXPECT_EQ(reopened.GetInt("int", 7), 7);
    EXPECT_EQ(reopened.GetString("int"), "now text");
}

TEST_F(PreferencesStoreTest, DeletionsAreSavedAndUnsavedChangesAreSavedOnClose) {
    {
        PreferencesStore store(PrefsPath());
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.SetInt("C", 3);
        store.Save();
        // Deleted after the last Save, so just the closing of the store can bring this to the
        // file.
        store.DeleteKey("B");
        // Deleting a key that does not exist must not disturb the others.
        store.DeleteKey("NeverThere");
        EXPECT_FALSE(store.HasKey("B"));
    }
    {
        PreferencesStore store(PrefsPath());
        EXPECT_EQ(Contents(store), (PrefMap{{"A", int32_t{1}}, {"C", int32_t{3}}}));
        // The clearing has to take effect before the new key is written, or D would be lost with
        // the old keys.
        store.DeleteAll();
        store.SetInt("D", 4);
        EXPECT_EQ(Contents(store), (PrefMap{{"D", int32_t{4}}}));
        store.Save();
        EXPECT_TRUE(store.LastSave().clearedAll);
    }
    {
        PreferencesStore store(PrefsPath());
        EXPECT_EQ(Contents(store), (PrefMap{{"D", int32_t{4}}}));
        // No Save follows, so this clearing too reaches the file when the store closes.
        store.DeleteAll();
    }
    PreferencesStore store(PrefsPath());
    EXPECT_TRUE(Contents(store).empty());
}

TEST_F(PreferencesStoreTest, SaveWritesOnlyTheKeysThatChanged) {
    const std::string photo = RandomText(300 * 1024, 1);
    PreferencesStore store(PrefsPath());
    store.SetString("1", photo);
    store.SetInt("LevelCount", 1);
    store.SetInt("CoinCount", 80);
    ASSERT_TRUE(store.Save());
    // All three keys are new, so each one is a row to write.
    EXPECT_EQ(store.LastSave().rowsWritten, 3);

    // Rows changed behind the store's back show whether it rewrites them.
    RunSql(PrefsPath(), "UPDATE prefs SET value = 'untouched' WHERE key IN ('1', 'LevelCount')");
    // Sets the same text and level again and changes just the coins, from 80 to 160.
    store.SetString("1", photo);
    store.SetInt("LevelCount", 1);
    store.SetInt("CoinCount", 160);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());

    // One row and not three: setting a value equal to the saved one costs no write, which matters
    // for a text of 300 KiB.
    EXPECT_EQ(store.LastSave().rowsWritten, 1);
    EXPECT_EQ(StoredText(PrefsPath(), "1"), "untouched");
    EXPECT_EQ(StoredText(PrefsPath(), "LevelCount"), "untouched");
    EXPECT_EQ(StoredText(PrefsPath(), "CoinCount"), "160");
    EXPECT_FALSE(store.IsDirty());
}

// Lowers the largest file this process may write, as a full disk would stop it.
class FileSizeLimit {
public:
    // Lowers just the soft limit, which a process may raise again up to the hard one without
    // privileges. By default SIGXFSZ ends the process when a write passes the limit; with the
    // signal ignored the write fails with an error instead. Both settings hold for the whole
    // process, not for one file.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
        savedHandler_ = signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, savedHandler_);
    }
    // A copy would put the old limit back while the other object is still meant to hold it down.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t savedHandler_ = SIG_DFL;
};

TEST_F(PreferencesStoreTest, FailedSaveKeepsTheChangesAndTheNextSaveWritesThem) {
    // At 1 MiB the text is four times the limit set below, so it cannot be written whole.
    const std::string photo = RandomText(1024 * 1024, 2);
    PreferencesStore store(PrefsPath());
    store.SetInt("CoinCount", 80);
    ASSERT_TRUE(store.Save());

    store.SetInt("CoinCount", 160);
    store.SetString("2", photo);
    {
        // The block ends the limit before the Save that has to succeed.
        FileSizeLimit full(256 * 1024);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_TRUE(
        Log::Contains("Could not save preferences to " + PrefsPath().string(), LogLevel::Error));
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("CoinCount"), 160);
    EXPECT_EQ(store.GetString("2"), photo);
    // The coins alone would have fitted, but a save is all or nothing: the file keeps 80, and
    // nothing of the text is there.
    EXPECT_EQ(StoredText(PrefsPath(), "CoinCount"), "80");
    EXPECT_EQ(StoredText(PrefsPath(), "2"), "");

    // Nothing is set again before this Save, so the store itself must remember what the failed one
    // left unwritten.
    ASSERT_TRUE(store.Save());
    PreferencesStore reopened(PrefsPath());
    EXPECT_EQ(reopened.GetInt("CoinCount"), 160);
    EXPECT_EQ(reopened.GetString("2"), photo);
}

TEST_F(PreferencesStoreTest, DamagedValuesAreSkippedAndTheRestLoads) {
    {
        PreferencesStore store(PrefsPath());
        store.SetInt("CoinCount", 80);
        store.SetString("VersionCode", "1.0.1");
    }
    // Type 0 goes with integers, 1 with floats and 2 with strings. 4294967296 is 2^32, which would
    // become 0 if cut to 32 bits, and 1e300 is far above the largest float, about 3.4e38. The last
    // row has a blob as its key.
    RunSql(PrefsPath(), "INSERT INTO prefs (key, type, value) VALUES "
                        "('IntAsText', 0, 'abc'), ('IntTooBig', 0, 4294967296), "
                        "('FloatAsText', 1, 'x'), ('FloatTooBig', 1, 1e300), "
                        "('StringAsInt', 2, 5), ('UnknownType', 9, 1), ('TypeAsText', 'int', 1), "
                        "(x'00ff', 0, 1)");
    PreferencesStore store(PrefsPath());
    EXPECT_EQ(Contents(store), (PrefMap{{"CoinCount", int32_t{80}}, {"VersionCode", "1.0.1"s}}));
    for (const char* key : {"IntAsText", "IntTooBig", "FloatAsText", "FloatTooBig", "StringAsInt",
                            "UnknownType", "TypeAsText"}) {
        EXPECT_TRUE(Log::Contains(fmt::format("damaged value of key \"{}\"", key), LogLevel::Error))
            << key;
    }
    EXPECT_TRUE(Log::Contains("key is not text", LogLevel::Error));
    // Bad rows do not make the whole file count as damaged, so it is not moved aside.
    EXPECT_TRUE(DamagedFiles().empty());

    // Such a key can be written again.
    store.SetInt("IntAsText", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(StoredText(PrefsPath(), "IntAsText"), "1");
}

TEST_F(PreferencesStoreTest, WithoutAFileTheStoreWorksInMemory) {
    // SQLite creates a missing file but not a missing folder, so this path cannot be opened.
    const std::filesystem::path missing = Dir() / "no-such-folder" / "prefs.sqlite";
    PreferencesStore store(missing);
    EXPECT_TRUE(Log::Contains("Cannot open preferences file " + missing.string(), LogLevel::Error));
    store.SetInt("CoinCount", 80);
    EXPECT_EQ(store.GetInt("CoinCount"), 80);
    // The store was given a path it cannot use, so Save reports failure and the changes stay
    // marked as unsaved.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

    // Made without a path, there is no file to miss: Save succeeds and clears the dirty state.
    PreferencesStore memoryOnly;
    memoryOnly.SetInt("CoinCount", 80);
    EXPECT_TRUE(memoryOnly.Save());
    EXPECT_FALSE(memoryOnly.IsDirty());
    EXPECT_EQ(memoryOnly.GetInt("CoinCount"), 80);
}

} // namespace
} // namespace pc::test
