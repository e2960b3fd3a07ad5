#include "VorlanexUpdates/Appcast/UpdateVersion.hpp"

#include <algorithm>
#include <vector>

namespace vorlanex::UpdateVersion {
namespace {

struct Part {
    bool isNumber;
    QString text;  // digits without leading zeros, or letters
};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A leading "v" before a number is a tag's habit, not part of the version.
qsizetype start(const QString& version) {
    const bool tagged =
        version.size() > 1 && (version[0] == QLatin1Char('v') || version[0] == QLatin1Char('V')) && isDigit(version[1]);
    return tagged ? 1 : 0;
}

std::vector<Part> parts(const QString& version) {
    std::vector<Part> result;
    qsizetype i = start(version);
    while (i < version.size()) {
        const QChar c = version[i];
        const bool digit = isDigit(c);
        if (!digit && !c.isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < version.size()) {
            const QChar next = version[end];
            if (digit ? !isDigit(next) : !next.isLetter()) break;
            ++end;
        }
        QString text = version.mid(i, end - i);
        if (digit) {
            qsizetype zeros = 0;
            while (zeros + 1 < text.size() && text[zeros] == QLatin1Char('0')) ++zeros;
            text.remove(0, zeros);
        }
        result.push_back({digit, std::move(text)});
        i = end;
    }
    return result;
}

int sign(int value) { return (value > 0) - (value < 0); }

// Digits of any length, without leading zeros: the longer is larger.
int compareNumbers(const QString& a, const QString& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return sign(a.compare(b));
}

}  // namespace

int compare(const QString& a, const QString& b) {
    const std::vector<Part> left = parts(a);
    const std::vector<Part> right = parts(b);
    // Where one version ends, it goes on as zeros: "1.0" is "1.0.0", older than "1.0.1" and newer
    // than "1.0b1".
    const Part zero{true, QStringLiteral("0")};
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const Part& l = i < left.size() ? left[i] : zero;
        const Part& r = i < right.size() ? right[i] : zero;
        if (l.isNumber != r.isNumber) return l.isNumber ? 1 : -1;
        const int order = l.isNumber ? compareNumbers(l.text, r.text) : sign(l.text.compare(r.text));
        if (order != 0) return order;
    }
    return 0;
}

}  // namespace vorlanex::UpdateVersion
