/*
 * Caches one key's value, and whether the key is stored, and keeps both in step with the defaults.
 * Notifications and store both lead to refresh, which reads the key again and signals only when
 * one of the two has changed. The kind, taken once from the fallback, guards reading and writing
 * alike. Values from QML pass through fromVariant before store, and toVariant makes the form that
 * QML sees.
 */
#include "Beamwisp/Views/Settings/StoredSetting.hpp"

#include "Foundation/UserDefaults.hpp"

#include <QByteArray>
#include <QThread>
#include <QVariantList>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace beamwisp {

// The initialisers run in the order the header declares the fields: m_kind has to look at fallback
// before m_fallback moves its content away, and m_current copies m_fallback after that. Reordering
// the fields would break this.
StoredSetting::StoredSetting(UserDefaults& defaults, std::string key, PropertyListValue fallback, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_key(std::move(key)),
      m_kind(kindOf(fallback)),
      m_fallback(std::move(fallback)),
      m_current(m_fallback) {
    m_current = read();
    m_stored = m_defaults.hasStoredValue(m_key);
    m_observation = m_defaults.notificationCenter().addObserver(
        std::string(UserDefaults::didChangeNotification), &m_defaults, [this](const Notification&) {
            // The cached fields belong to this object's thread, so a notification posted on
            // another one only queues a refresh. That refresh reads the defaults when it runs, so
            // it picks up the value of that moment, not the one that caused the notification.
            if (QThread::currentThread() == thread())
                refresh();
            else
                QMetaObject::invokeMethod(this, &StoredSetting::refresh, Qt::QueuedConnection);
        });
}

// The observer holds a bare this, so it must not outlive the object.
StoredSetting::~StoredSetting() { m_defaults.notificationCenter().removeObserver(m_observation); }

StoredSetting* StoredSetting::boolean(UserDefaults& defaults, std::string key, bool fallback, QObject* parent) {
    return new StoredSetting(defaults, std::move(key), fallback, parent);
}

StoredSetting* StoredSetting::integer(UserDefaults& defaults, std::string key, long long fallback, QObject* parent) {
    return new StoredSetting(defaults, std::move(key), fallback, parent);
}

StoredSetting* StoredSetting::string(UserDefaults& defaults, std::string key, std::string fallback, QObject* parent) {
    return new StoredSetting(defaults, std::move(key), std::move(fallback), parent);
}

bool StoredSetting::isOfKind(const PropertyListValue& value, Kind kind) {
    switch (kind) {
    case Kind::boolean: return value.isBool();
    case Kind::integer: return value.isInteger();
    case Kind::string: return value.isString();
    case Kind::data: return value.isData();
    case Kind::array: return value.isArray();
    }
    return false;
}

StoredSetting::Kind StoredSetting::kindOf(const PropertyListValue& value) {
    if (value.isBool()) return Kind::boolean;
    if (value.isInteger()) return Kind::integer;
    if (value.isString()) return Kind::string;
    if (value.isData()) return Kind::data;
    if (value.isArray()) return Kind::array;
    throw std::invalid_argument("A stored setting is a Boolean, an integer, a string, data or an array");
}

PropertyListValue StoredSetting::read() const {
    const auto value = m_defaults.object(m_key);
    if (!value) return m_fallback;
    // A value of the wrong kind shows the fallback, yet isStored asks only about the key: text
    // under an integer setting's key gives the fallback and isStored true.
    return isOfKind(*value, m_kind) ? *value : m_fallback;
}

void StoredSetting::refresh() {
    auto value = read();
    const bool stored = m_defaults.hasStoredValue(m_key);
    // Both parts count: storing a value equal to the fallback leaves m_current as it was but turns
    // isStored true. The test also keeps a write to one signal, since the second refresh after it
    // finds nothing changed.
    if (value == m_current && stored == m_stored) return;
    m_current = std::move(value);
    m_stored = stored;
    Q_EMIT valueChanged();
}

bool StoredSetting::boolValue() const {
    const bool* value = m_current.asBool();
    return value && *value;
}

long long StoredSetting::integerValue() const {
    const long long* value = m_current.asInteger();
    // Asking a setting of another kind gives 0 here, as boolValue gives false and stringValue an
    // empty string; none of them throws.
    return value ? *value : 0;
}

std::string StoredSetting::stringValue() const {
    const std::string* value = m_current.asString();
    return value ? *value : std::string();
}

void StoredSetting::store(PropertyListValue value) {
    if (!isOfKind(value, m_kind)) return;
    m_defaults.set(m_key, std::move(value));
    // The store tells every observer, this one included; a write from here shows at once even
    // where the defaults post on another thread.
    refresh();
}

bool StoredSetting::isStored() const { return m_stored; }

QVariant StoredSetting::value() const { return toVariant(m_current); }

void StoredSetting::setValue(const QVariant& value) {
    if (auto converted = fromVariant(value, m_kind)) store(std::move(*converted));
}

QVariant StoredSetting::toVariant(const PropertyListValue& value) {
    return std::visit(
        [](const auto& held) -> QVariant {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, bool> || std::is_same_v<Held, long long> || std::is_same_v<Held, double>)
                return QVariant(held);
            else if constexpr (std::is_same_v<Held, std::string>)
                return QString::fromStdString(held);
            else if constexpr (std::is_same_v<Held, Data>)
                return QByteArray(reinterpret_cast<const char*>(held.data()), static_cast<qsizetype>(held.size()));
            else if constexpr (std::is_same_v<Held, PropertyListValue::Array>) {
                QVariantList list;
                // An element with no QML form, such as a dictionary, is appended as an invalid
                // variant, so the other elements keep their positions.
                for (const auto& element : held) list.append(toVariant(element));
                return list;
            } else
                return QVariant();
        },
        value.storage());
}

namespace {

std::optional<PropertyListValue> element(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool: return PropertyListValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: return PropertyListValue(value.toLongLong());
    case QMetaType::Double: {
        // QML numbers are doubles: a whole one is an integer, as a stepper's value is.
        const double number = value.toDouble();
        // 5.0 becomes the integer 5, while 2.5, NaN and the infinities stay doubles. The limit
        // rounds up to 2^63 as a double, which a long long cannot hold, so the comparison is
        // strict and the cast stays within range.
        if (std::isfinite(number) && number == std::trunc(number) &&
            std::fabs(number) < static_cast<double>(std::numeric_limits<long long>::max()))
            return PropertyListValue(static_cast<long long>(number));
        return PropertyListValue(number);
    }
    case QMetaType::QString: return PropertyListValue(value.toString().toStdString());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return PropertyListValue(Data(bytes.begin(), bytes.end()));
    }
    default: break;
    }
    // Strings and byte arrays have returned by now, so only list-like values get through; an
    // invalid variant fails this test and converts to nothing.
    if (value.canConvert<QVariantList>()) {
        PropertyListValue::Array array;
        for (const auto& item : value.toList()) {
            auto converted = element(item);
            // One item that does not convert refuses the whole list, so a shortened list is never
            // stored.
            if (!converted) return std::nullopt;
            array.push_back(std::move(*converted));
        }
        return PropertyListValue(std::move(array));
    }
    return std::nullopt;
}

}  // namespace

std::optional<PropertyListValue> StoredSetting::fromVariant(const QVariant& value, Kind kind) {
    auto converted = element(value);
    // Only the outer kind is checked. A lone 2.5 is refused for every kind, since none is a
    // double, but an array holding 2.5 passes.
    if (!converted || !isOfKind(*converted, kind)) return std::nullopt;
    return converted;
}

}  // namespace beamwisp
