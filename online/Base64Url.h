#pragma once
// URL-safe base64 without padding (RFC 4648 section 5), the encoding of JSON Web Tokens and keys
// (the record server's ID-token check, the game's PKCE sign-in).

#include <optional>
#include <string>
#include <string_view>

std::string Base64UrlEncode(std::string_view bytes);
// Accepts text with or without '=' padding; none on any other character.
std::optional<std::string> Base64UrlDecode(std::string_view text);
