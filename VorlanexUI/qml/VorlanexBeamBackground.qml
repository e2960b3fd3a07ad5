import QtQuick

// A background that takes the space it is given and draws nothing.
Item {
}
