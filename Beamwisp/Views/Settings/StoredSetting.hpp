#pragma once

#include "Foundation/NotificationCenter.hpp"
#include "Foundation/PropertyList.hpp"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

namespace beamwisp {

class UserDefaults;

// One preference of a settings form, bound to one key of the user defaults. It reads the value
// under the key (stored, else registered) when that value is of its kind, else its fallback, so
// an absent key shows the fallback; every change to the defaults, from this form or elsewhere,
// reaches it at once; and setting it writes the key at once. The kinds stay apart as the store
// keeps them: a Boolean setting never reads an integer, an integer setting never a Boolean.
// Lives on the main thread; a change written on another thread arrives through the event loop.
class StoredSetting final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the view model of its form")
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool isStored READ isStored NOTIFY valueChanged)
public:
    enum class Kind { boolean, integer, string, data, array };

    // `fallback` is shown while the key holds nothing of `kind`; it must be of that kind.
    StoredSetting(UserDefaults& defaults, std::string key, PropertyListValue fallback, QObject* parent = nullptr);
    ~StoredSetting() override;

    static StoredSetting* boolean(UserDefaults& defaults, std::string key, bool fallback, QObject* parent);
    static StoredSetting* integer(UserDefaults& defaults, std::string key, long long fallback, QObject* parent);
    static StoredSetting* string(UserDefaults& defaults, std::string key, std::string fallback, QObject* parent);

    const std::string& key() const { return m_key; }
    Kind kind() const { return m_kind; }

    // The value the form shows.
    const PropertyListValue& current() const { return m_current; }
    bool boolValue() const;
    long long integerValue() const;
    std::string stringValue() const;
    // Writes the key, unless `value` is of another kind (then nothing happens).
    void store(PropertyListValue value);

    // QML's view: a bool, a number, a string, a byte array, or a list of these.
    QVariant value() const;
    // From QML: converted to the setting's kind; a value that does not convert writes nothing.
    void setValue(const QVariant& value);
    // Whether the key holds a value of its own (a registered default does not count).
    bool isStored() const;

    // Throws std::invalid_argument for a double, a date or a dictionary.
    static Kind kindOf(const PropertyListValue& value);
    static bool isOfKind(const PropertyListValue& value, Kind kind);
    static QVariant toVariant(const PropertyListValue& value);
    static std::optional<PropertyListValue> fromVariant(const QVariant& value, Kind kind);

Q_SIGNALS:
    void valueChanged();

private:
    void refresh();
    PropertyListValue read() const;

    UserDefaults& m_defaults;
    std::string m_key;
    Kind m_kind;
    PropertyListValue m_fallback;
    PropertyListValue m_current;
    bool m_stored = false;
    NotificationCenter::Token m_observation = 0;
};

}  // namespace beamwisp
