#pragma once

#include <string>
#include <string_view>

namespace corvanta {

// `text` fit for a log or trace: the content of every element whose name holds "token",
// "password" or "secret" (any prefix and case) becomes "***",
// and so do the credentials of an "Authorization" header (its scheme word stays).
std::string maskSecrets(std::string_view text);

}  // namespace corvanta
