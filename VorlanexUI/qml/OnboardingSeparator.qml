import QtQuick
import Vorlanex

// A line across its container: the theme's separator, `hairline` high, or the standard divider.
Rectangle {
    property VorlanexOnboardingTheme theme: VorlanexOnboardingTheme {}

    implicitHeight: theme.separator === null ? 1 : theme.hairline
    color: theme.separator ?? ThemeScope.colors.separator
    Accessible.ignored: true
}
