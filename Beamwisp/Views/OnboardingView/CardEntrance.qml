import QtQuick
import Vorlanex

// A setup card's entrance: the glass kit's appear animation about the centre, `delay` seconds
// after the card first shows, while `animates` (Item's own `enabled` stays the input switch);
// otherwise the card shows at once, unchanged.
SoftAppear {
    id: entrance
    property bool animates: true

    anchor: Item.Center
    opacity: !animates || shown ? entrance.entrance.toOpacity : entrance.entrance.fromOpacity
    scale: !animates || shown ? entrance.entrance.toScale : entrance.entrance.fromScale
}
