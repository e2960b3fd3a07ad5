#pragma once

#include <QString>

namespace vorlanex {

// Orders build versions as release numbers: runs of digits compare as numbers ("2.10" after "2.9",
// "010" equal to "10"), runs of letters as text, dots and other marks only separate. A number
// part beats a letter part at the same place. Where one version ends it goes on as zeros, so zeros
// at the end count for nothing ("1.0.0" is "1.0"), a further number makes a version newer ("1.0.1"
// after "1.0") and further letters older ("1.0b1" before "1.0"). A "v" before the first number is
// no part ("v2.0" is "2.0").
namespace UpdateVersion {

// Negative, zero or positive as `a` is older than, the same as or newer than `b`.
int compare(const QString& a, const QString& b);

}  // namespace UpdateVersion
}  // namespace vorlanex
