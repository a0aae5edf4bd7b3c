// The page as PDF (--pdf): printed by headless Chromium (Debian's chromium) from a copy of the
// page in a private temporary directory.
#pragma once

#include <optional>
#include <string>

/// The Chromium the page is printed with: the first executable `chromium` on PATH; nothing when
/// there is none.
std::optional<std::string> findChromium();

/// The page `html` printed as PDF by `chromium` (headless, without sandbox, GPU, header or
/// footer) in a private temporary directory, removed after: the PDF's bytes; nothing, with
/// `why`, when it could not be made (Chromium failed, gave no PDF, or ran longer than two
/// minutes). Chromium runs in a process group of its own: Ctrl-C at the terminal does not reach it.
std::optional<std::string> printPageToPdf(const std::string& chromium, const std::string& html, std::string& why);
