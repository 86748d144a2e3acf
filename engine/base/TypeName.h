#pragma once

#include <string>
#include <typeindex>

namespace pc {

/// The C++ name of a type as code writes it ("pc::LevelCase"), for messages.
std::string TypeName(std::type_index type);

} // namespace pc
