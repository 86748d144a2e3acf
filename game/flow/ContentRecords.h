#pragma once

namespace pc {

class ResourceStore;

/// Registers the decoders of every content record type with the store.
void RegisterContentRecords(ResourceStore& store);

} // namespace pc
