#pragma once
// The random values behind accounts. A token is the only proof of an account, so it comes from
// the operating system's secure generator (OpenSSL RAND_bytes, 256 bits) and the store keeps only
// its SHA-256: a leaked database does not let anyone sign in.

#include <string>
#include <string_view>

namespace account_secrets {

// 256 random bits as URL-safe base64 without padding (43 characters).
std::string NewToken();
// 128 random bits as 32 lowercase hexadecimal digits: the account's user id.
std::string NewAccountId();
// SHA-256 of the token as 64 lowercase hexadecimal digits.
std::string HashToken(std::string_view token);

}  // namespace account_secrets
