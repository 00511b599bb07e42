/*
 * Reads and writes a document file: one line with signature, format and checksum, then the
 * content. Both directions build that line with FirstLineFor, so reading compares it instead of
 * parsing it. Writing goes to a temporary file that is renamed over the target once it is
 * complete, so a failed write leaves the earlier file whole.
 */
#include "KOVDocumentFile.h"

#include "KOVError.h"
#include "KOVUuid.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A prefix of kFormat, which lets the reader tell a document of another format from a file that is
// no document.
constexpr std::string_view kSignature = "KOVDocument ";
constexpr std::string_view kFormat = "KOVDocument 1 ";

using Stream = std::unique_ptr<std::FILE, decltype([](std::FILE* stream) { std::fclose(stream); })>;

[[noreturn]] void ThrowSystemError()
{
    KOVThrow(std::strerror(errno));
}

// 64-bit FNV-1a.
std::uint64_t ChecksumOf(std::string_view content)
{
    constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325;
    constexpr std::uint64_t kPrime = 0x100000001b3;
    std::uint64_t hash = kOffsetBasis;
    // Without the cast, a signed char of 0x80 or more would extend its sign into the upper bits
    // and change the result. The product wraps modulo 2^64.
    for (const char byte : content)
        hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
    return hash;
}

std::string FirstLineFor(std::string_view content)
{
    // Padding to 16 digits gives the line a fixed length of 14 + 16 + 1 = 31 bytes.
    return std::string{kFormat} + KOVFormat("%016" PRIx64 "\n", ChecksumOf(content));
}

std::string ReadAll(const fs::path& file)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error)
        KOVThrow(error.message());

    const Stream stream{std::fopen(file.c_str(), "rb")};
    if (!stream)
        ThrowSystemError();
    std::string bytes(size, '\0');
    // Cuts the buffer to what was read, in case the file shrank after its size was taken.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream.get()));
    if (std::ferror(stream.get()))
        ThrowSystemError();
    return bytes;
}

void WriteToDisk(const fs::path& file, const std::string& bytes)
{
    // The "x" makes the call fail if the file exists, so nothing is overwritten.
    const Stream stream{std::fopen(file.c_str(), "wbx")};
    if (!stream || std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size() ||
        std::fflush(stream.get()) != 0 || fsync(fileno(stream.get())) != 0)
        ThrowSystemError();
}

} // namespace

std::string KOVReadDocumentFile(const fs::path& file)
{
    const std::string bytes = ReadAll(file);
    if (!bytes.starts_with(kSignature))
        KOVThrow("the file is not a document");

    const std::size_t lineEnd = bytes.find('\n');
    // Without a line end the first line is cut short, and the comparison below reports that
    // instead.
    if (lineEnd != std::string::npos && !bytes.starts_with(kFormat))
        KOVThrow("the document has a format that this version cannot read");

    std::string content = lineEnd == std::string::npos ? "" : bytes.substr(lineEnd + 1);
    if (!bytes.starts_with(FirstLineFor(content)))
        KOVThrow("the file is truncated or damaged");
    return content;
}

void KOVWriteDocumentFile(const fs::path& file, const std::string& content)
{
    // Saving through a symbolic link replaces the file that it leads to, and keeps that file's permissions.
    std::error_code ignored;
    // Empty when the file does not exist yet; the target is then the path as given.
    const fs::path existing = fs::canonical(file, ignored);
    const fs::path target = existing.empty() ? file : existing;
    // Lies in the target's directory, since a rename cannot cross file systems.
    const fs::path temporary = target.parent_path() / (KOVNewUuid() + ".saving");

    RMQTkCompatCtx context;
    // Run holds back an error until the temporary file is removed. After a successful rename that
    // removal finds nothing, and Rethrow has nothing to raise.
    context.Run([&] {
        WriteToDisk(temporary, FirstLineFor(content) + content);
        if (!existing.empty())
            fs::permissions(temporary, fs::status(existing, ignored).permissions(), ignored);
        if (std::rename(temporary.c_str(), target.c_str()) != 0)
            ThrowSystemError();
    });
    fs::remove(temporary, ignored);
    context.Rethrow();
}
