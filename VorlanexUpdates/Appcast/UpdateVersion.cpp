#include "VorlanexUpdates/Appcast/UpdateVersion.hpp"

#include <vector>

namespace vorlanex::UpdateVersion {
namespace {

struct Part {
    bool isNumber;
    QString text;  // digits without leading zeros, or letters
};

std::vector<Part> parts(const QString& version) {
    std::vector<Part> result;
    qsizetype i = 0;
    while (i < version.size()) {
        const QChar c = version[i];
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && !c.isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < version.size()) {
            const QChar next = version[end];
            const bool nextDigit = next >= QLatin1Char('0') && next <= QLatin1Char('9');
            if (digit ? !nextDigit : !next.isLetter()) break;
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
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (left[i].isNumber != right[i].isNumber) return left[i].isNumber ? 1 : -1;
        const int order =
            left[i].isNumber ? compareNumbers(left[i].text, right[i].text) : sign(left[i].text.compare(right[i].text));
        if (order != 0) return order;
    }
    if (left.size() == right.size()) return 0;
    if (left.size() > right.size()) return left[common].isNumber ? 1 : -1;
    return right[common].isNumber ? -1 : 1;
}

}  // namespace vorlanex::UpdateVersion
