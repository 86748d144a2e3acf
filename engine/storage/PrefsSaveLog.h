#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/PrefValue.h"

namespace pc {

/// The debug lines the store logs around each save, so that a tool reading the log file can tell
/// what the file must hold after a crash at any moment. Before the transaction:
/// `Saving preferences (save N): [*] KEY=VALUE -KEY ...` (`*`: the table is emptied first;
/// `-KEY`: deleted; keys percent-encoded, values as PrefValueDigest); once it is committed:
/// `Saved preferences (save N)`. Save numbers count from 1 in each store.
std::string FormatSaveStart(int64_t save, bool clearAll, const PrefKeySet& dirty,
                            const PrefMap& values);
std::string FormatSaveDone(int64_t save);

/// A value in short: `i:120`, `f:<the float's bits in hex>`, `s:<size>:<64-bit hash in hex>`.
std::string PrefValueDigest(const PrefValue& value);

/// Key to PrefValueDigest.
using PrefDigests = std::map<std::string, std::string, std::less<>>;

/// What the saves of a log say the file holds.
struct LoggedSaves {
    /// After the last save that the log says was committed.
    PrefDigests committed;
    /// After the last save begun and not yet said to be committed, had it gone through: a crash
    /// (or a failed sync) may leave the file in either state.
    std::optional<PrefDigests> pending;
    /// Save lines read so far.
    int64_t lines = 0;
    /// The first line that could not be read, if any.
    std::string error;
};

/// Applies the save lines of a log file's text (other lines are skipped) to `saves`.
void ApplySaveLog(std::string_view logText, LoggedSaves& saves);

} // namespace pc
