// The envelope of a document file: one line with the format and a checksum, then the content.
// Both operations raise a platform error that says what went wrong.
#pragma once

#include <filesystem>
#include <string>

std::string KOVReadDocumentFile(const std::filesystem::path& file);

// Writes beside the file and then renames, so that the file is always whole: the old one or the new one.
void KOVWriteDocumentFile(const std::filesystem::path& file, const std::string& content);
