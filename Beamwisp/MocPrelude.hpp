#pragma once

// moc reads this before every header of the application. Its preprocessor must know the standard
// library's configuration macros before a header such as <compare> uses them, or it cannot parse
// the header at all; <version> brings them in and nothing else.
#include <version>
