#pragma once

#include <filesystem>
#include <optional>

#include "platform/Error.h"
#include "platform/Value.h"

namespace brindle {

namespace URL {
// Packs the folder `source` (entries under its own name), or the single file `source`, into a
// ZIP archive at `toFileAt` (default: the source's path with ".zip" appended), replacing an
// item there. Answers the archive's path or the file error that stopped it.
platform::Result<std::filesystem::path> zip(const std::filesystem::path& source,
                                            const std::optional<std::filesystem::path>& toFileAt = std::nullopt);
}  // namespace URL

namespace Data {
// The bytes of a ZIP archive holding `data` as one file.
platform::Result<platform::Value::Bytes> zip(const platform::Value::Bytes& data);
}  // namespace Data

}  // namespace brindle
