// The standard descriptors of the process, made safe before any file is opened.
#pragma once

/// Opens /dev/null on each of standard input, output and error that is closed. A closed one
/// would be taken by the first file the run opens: the scratch file would get the screens, or
/// be read as the keyboard.
void openClosedStandardDescriptors();
