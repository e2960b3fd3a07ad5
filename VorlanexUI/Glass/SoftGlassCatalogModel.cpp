/*
 * Feeds a QML page with fixed texts and button descriptions, and holds three changeable values:
 * the segment, the note and the card flag. The setters and toggleCard store the new value and then
 * emit its signal, so bindings that re-read a property find it up to date. The static functions
 * build fresh lists and maps on each call; since their properties are declared CONSTANT, QML gets
 * no signal for them and their contents must not vary at run time.
 */
#include "VorlanexUI/Glass/SoftGlassCatalogModel.hpp"

#include "VorlanexUI/Glass/SoftGlassBridge.hpp"

namespace vorlanex {
namespace {

// The keys become the property names QML reads on the object, so a renamed key reads as undefined
// there instead of failing to compile.
QVariantMap symbolButton(const char* symbol, const char* label) {
    return {{QStringLiteral("symbol"), QString::fromUtf8(symbol)}, {QStringLiteral("label"), QString::fromUtf8(label)}};
}

}  // namespace

SoftRGBA SoftGlass::Catalog::background(bool dark) {
    const double level = dark ? 0.11 : 0.965;
    return {level, level, level, 1};
}

void SoftGlassCatalogModel::setSegment(const QString& segment) {
    // Stops a two-way binding from looping, since writing back the value just announced ends here.
    // The text is not checked against segments(), so any string is kept.
    if (segment == m_segment) return;
    m_segment = segment;
    Q_EMIT segmentChanged();
}

void SoftGlassCatalogModel::setNote(const QString& note) {
    if (note == m_note) return;
    m_note = note;
    Q_EMIT noteChanged();
}

QString SoftGlassCatalogModel::toggleTitle() const {
    return m_showsCard ? QStringLiteral("Hide") : QStringLiteral("Show");
}

void SoftGlassCatalogModel::toggleCard() {
    m_showsCard = !m_showsCard;
    // This one signal also refreshes toggleTitle, which is worked out from the flag.
    Q_EMIT showsCardChanged();
}

QStringList SoftGlassCatalogModel::captions() {
    return {
        QStringLiteral("Panel · softGlassPanel(radius: 28, elevation: .floating) + SoftInputDock(surface: .inset)"),
        QStringLiteral("Buttons · softCapsule / softIcon"),
        QStringLiteral("Segmented · SoftSegmented"),
        QStringLiteral("Bar · softGlassPanel(radius: 22) in SoftGlassGroup"),
        QStringLiteral("Card · softGlassCard() + softHover() + softAppear(delay:)"),
        QStringLiteral("Transition · .softAppear(reduceMotion:)"),
    };
}

QStringList SoftGlassCatalogModel::segments() {
    return {QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")};
}

// The placeholder comes out as "Note to Mira…". cardTitle keeps its %1 marker, which the caller
// has to fill: a 2 gives "Card 2".
QVariantMap SoftGlassCatalogModel::texts() {
    const QString name = QString::fromUtf8(contactName);
    return {
        {QStringLiteral("contact"), name},
        {QStringLiteral("activeNow"), QStringLiteral("Active now")},
        {QStringLiteral("timestamp"), QStringLiteral("Today 9:41")},
        {QStringLiteral("placeholder"), QStringLiteral("Note to ") + name + QStringLiteral("…")},
        {QStringLiteral("primary"), QStringLiteral("Primary")},
        {QStringLiteral("accent"), QStringLiteral("Accent")},
        {QStringLiteral("drop"), QStringLiteral("Drop")},
        {QStringLiteral("returnKeycap"), QStringLiteral("↩")},
        {QStringLiteral("large"), QStringLiteral("Large")},
        {QStringLiteral("disabled"), QStringLiteral("Disabled")},
        {QStringLiteral("capture"), QStringLiteral("Capture")},
        {QStringLiteral("cardTitle"), QStringLiteral("Card %1")},
        {QStringLiteral("cardDetail"), QStringLiteral("Hairline, tight shadow")},
        {QStringLiteral("popover"), QStringLiteral("Popover-like panel")},
        {QStringLiteral("openWindow"), symbolButton("arrow.up.left.and.arrow.down.right", "Open window")},
        {QStringLiteral("settings"), symbolButton("gearshape", "Settings")},
        {QStringLiteral("share"), symbolButton("square.and.arrow.up", "Share")},
    };
}

QVariantList SoftGlassCatalogModel::dockButtons() {
    return {symbolButton("waveform", "Voice note"), symbolButton("record.circle", "Record"),
            symbolButton("plus", "Attach"), symbolButton("video", "Video")};
}

QVariantList SoftGlassCatalogModel::barButtons() {
    return {symbolButton("rectangle.dashed", "Area"), symbolButton("macwindow", "Window"),
            symbolButton("display", "Screen")};
}

QColor SoftGlassCatalogModel::background(bool dark) const { return softColor(SoftGlass::Catalog::background(dark)); }

}  // namespace vorlanex
