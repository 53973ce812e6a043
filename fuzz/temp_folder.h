#pragma once

#include <string>

// A private folder for the files a target writes, made on first use in
// TMPDIR (or /tmp) and removed with its files when the process ends.
const std::string& tempFolder();
