/*
 * Opens the file through openRegular and streams it in 64 KiB pieces into an OpenSSL SHA-256
 * context, counting the bytes as they go. It returns the count with the digest in hexadecimal. Any
 * failure gives nothing and a reason in why.
 */
#include "files/file_digest.hpp"

#include <openssl/evp.h>
#include <unistd.h>  // for read

#include <cerrno>
#include <cstring>
#include <memory>

#include "files/files.hpp"

namespace {
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Each byte becomes two lower-case digits, high half first: 0xA7 gives "a7", so SHA-256's 32 bytes
// give 64 characters.
std::string hex(const unsigned char* bytes, unsigned int size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xf];
  }
  return text;
}
}  // namespace

std::optional<FileDigest> digestOfFile(const std::string& role, const std::string& name, std::string& why) {
  const OwnedFd fd = openRegular(name, why);
  if (!fd.valid()) return std::nullopt;
  DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
    why = "the SHA-256 digest is not available";
    return std::nullopt;
  }
  FileDigest digest{.role = role, .name = name};
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    // A read cut short by a signal is tried again rather than taken as a failure.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    EVP_DigestUpdate(context.get(), chunk, static_cast<std::size_t>(n));
    digest.size += static_cast<std::uintmax_t>(n);
  }
  unsigned char value[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), value, &length) != 1) {
    why = "the SHA-256 digest could not be finished";
    return std::nullopt;
  }
  digest.sha256 = hex(value, length);
  return digest;
}
