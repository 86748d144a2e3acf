/*
 * Gives each storage test a folder of its own and the means to plant, damage and inspect database
 * files without going through the store under test. SetUp makes the folder before the test body
 * and TearDown deletes it with its contents. The SQL helpers open and close their own SQLite
 * connection on each call, so they see what is in the database and not what a store holds in
 * memory. Contents copies a store into a map, and Describe shortens such a map for comparison.
 */
#include "StorageFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include <sqlite3.h>

#include "engine/base/Log.h"

namespace pc::test {

void StorageFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pilecraft-storage-XXXXXX");
    // mkdtemp writes the generated name over the X characters in place, which is why the pattern
    // is a mutable string and dir_ is taken from it only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Log::ClearCapture();
}

void StorageFixture::TearDown() {
    std::error_code error;
    // The error_code overload reports failure without throwing, so a file that cannot be deleted
    // does not fail the test.
    std::filesystem::remove_all(dir_, error);
}

std::vector<std::filesystem::path> StorageFixture::DamagedFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        const bool companion =
            name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        // The marker may stand anywhere in the name, so a companion file matches it too and has to
        // be dropped by its suffix: "x.damaged-1" is kept, "x.damaged-1-wal" is not.
        if (name.find(".damaged-") != std::string::npos && !companion) {
            found.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting lets tests index the result.
    std::sort(found.begin(), found.end());
    return found;
}

void StorageFixture::WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string StorageFixture::ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void StorageFixture::RunSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message != nullptr ? message : "") << " in " << sql;
    // Freed only after the message above has been printed. sqlite3_free accepts null, so success
    // needs no branch.
    sqlite3_free(message);
    sqlite3_close(db);
}

std::string StorageFixture::StoredText(const std::filesystem::path& path, std::string_view key) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string text;
    // A failed open, a missing table and an absent key all fall through to the same empty result.
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // The text is fetched before its byte count, because conversion to text can change the
            // length.
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            text.assign(value, static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        }
    }
    // The statement must go first: sqlite3_close refuses a connection that still has one open.
    // Finalizing null is harmless.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
}

PrefMap StorageFixture::Contents(const PreferencesStore& store) {
    PrefMap contents;
    store.ForEach([&](std::string_view key, const PrefValue& value) {
        contents.emplace(std::string(key), value);
    });
    return contents;
}

std::map<std::string, std::string> StorageFixture::Describe(const PrefMap& values) {
    constexpr size_t kShortText = 40;
    std::map<std::string, std::string> described;
    for (const auto& [key, value] : values) {
        std::string& text = described[key];
        if (const auto* number = std::get_if<int32_t>(&value)) {
            text = "int " + std::to_string(*number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            // Text of exactly 40 bytes is still printed whole; 41 bytes become a size and a hash.
            text = fmt::format("float {}", *real);
        } else if (const auto& string = std::get<std::string>(value); string.size() <= kShortText) {
            text = "string " + string;
        } else {
            text = "string of " + std::to_string(string.size()) + " bytes, hash " +
                   std::to_string(std::hash<std::string>()(string));
        }
    }
    return described;
}

std::string RandomText(size_t size, uint32_t seed) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The generator's sequence is fixed by the standard but the distribution's is not, so equal
    // seeds give equal text only within one standard library.
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    std::string text(size, 'A');
    for (char& c : text) {
        c = kAlphabet[pick(random)];
    }
    return text;
}

} // namespace pc::test
