#pragma once

#include "Beamwisp/Views/RuleEditor/ConditionEditorServices.hpp"
#include "BeamwispKit/Automation/ScheduleWindow.hpp"
#include "Foundation/Calendar.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// A two-way binding into a value the editor does not own: the condition row's payload.
template <typename Value>
struct Binding {
    std::function<Value()> get;
    std::function<void(Value)> set;
};

// The Wi-Fi condition's networks: the chosen names, a field that adds a typed one, the "Known"
// menu of the network the computer is on and its saved ones, and the location note. Networks are
// read when the editor shows and whenever location access turns on or off.
class WiFiEditorModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the condition row")
    Q_PROPERTY(QStringList ssids READ ssidList NOTIFY ssidsChanged)
    Q_PROPERTY(QString typed READ typed WRITE setTyped NOTIFY typedChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY typedChanged)
    // "Home (Current)", "Office": the menu's titles, in the order of suggestions().
    Q_PROPERTY(QStringList suggestionTitles READ suggestionTitles NOTIFY suggestionsChanged)
    Q_PROPERTY(bool showsKnown READ showsKnown NOTIFY suggestionsChanged)
    Q_PROPERTY(bool noteShown READ noteShown NOTIFY locationChanged)
    Q_PROPERTY(QString noteText READ noteText NOTIFY locationChanged)
    Q_PROPERTY(QString noteAction READ noteAction NOTIFY locationChanged)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
public:
    static constexpr const char* currentSuffix = " (Current)";

    WiFiEditorModel(Binding<std::vector<std::string>> ssids, const ConditionEditorServices& services,
                    QObject* parent = nullptr);
    ~WiFiEditorModel() override;

    std::vector<std::string> ssids() const { return m_ssids.get(); }
    QStringList ssidList() const;
    QString typed() const { return m_typed; }
    void setTyped(const QString& typed);
    // Something is left once spaces and tabs are trimmed.
    bool canAdd() const;
    bool locationAuthorized() const;

    // The current network, then the known ones not already offered, without the chosen ones.
    std::vector<std::string> suggestions() const;
    QStringList suggestionTitles() const;
    bool showsKnown() const { return locationAuthorized() && !suggestions().empty(); }
    bool noteShown() const;
    QString noteText() const;
    QString noteAction() const;
    QVariantMap texts() const;

    // Appends the name trimmed of spaces and tabs, unless empty or already chosen (exactly).
    Q_INVOKABLE void add(const QString& name);
    // Adds the typed name and clears the field, also when nothing was added.
    Q_INVOKABLE void commit();
    Q_INVOKABLE void remove(const QString& name);
    Q_INVOKABLE void chooseSuggestion(int index);
    // Reads the current and known networks while location access is granted.
    Q_INVOKABLE void readNetworks();
    // The note's button: asks for access, or opens the pane.
    Q_INVOKABLE void performNote();
    // Reads the location status again; a change in access reads the networks again.
    Q_INVOKABLE void refreshLocation();

    // The readings as they arrive (tests, and readNetworks' completion).
    void setNetworks(std::optional<std::string> current, std::vector<std::string> known);

Q_SIGNALS:
    void ssidsChanged();
    void typedChanged();
    void suggestionsChanged();
    void locationChanged();

private:
    Binding<std::vector<std::string>> m_ssids;
    const ConditionEditorServices& m_services;
    QString m_typed;
    std::optional<std::string> m_current;
    std::vector<std::string> m_known;
    LocationAuthorization m_location;
    std::optional<NotificationCenter::Token> m_observer;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The volume condition's name, with the first mounted external volume as the placeholder's
// example; the example is read off the main thread when the field shows.
class VolumeNameFieldModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the condition row")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY exampleChanged)
public:
    VolumeNameFieldModel(Binding<std::string> name, const ConditionEditorServices& services, QObject* parent = nullptr);

    QString name() const;
    void setName(const QString& name);
    // "Any external volume", or with an example "Any external volume, or e.g. “Backup”".
    QString placeholder() const;
    static std::string placeholder(const std::optional<std::string>& example);

    Q_INVOKABLE void loadExample();
    // The example as it arrives (tests, and loadExample's completion): the first name, if any.
    void setExampleFrom(const std::vector<std::string>& names);

Q_SIGNALS:
    void nameChanged();
    void exampleChanged();

private:
    Binding<std::string> m_name;
    const ConditionEditorServices& m_services;
    std::optional<std::string> m_example;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// A schedule window's weekdays, in the order of the user's week, and its two times, each read as
// today's date at that minute and written back as the picked hour and minute.
class ScheduleEditorModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the condition row")
    // {weekday, symbol, name, on} per day, in display order.
    Q_PROPERTY(QVariantList days READ days NOTIFY windowChanged)
    Q_PROPERTY(int startHour READ startHour NOTIFY windowChanged)
    Q_PROPERTY(int startMinute READ startMinute NOTIFY windowChanged)
    Q_PROPERTY(int endHour READ endHour NOTIFY windowChanged)
    Q_PROPERTY(int endMinute READ endMinute NOTIFY windowChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY windowChanged)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
public:
    ScheduleEditorModel(Binding<ScheduleWindow> window, const ConditionEditorServices& services,
                        QObject* parent = nullptr);

    // The weekdays (1 = Sunday) from the calendar's first weekday on.
    static std::array<int, 7> dayOrder(int firstWeekday);
    // Today in the calendar at the minute's clock time; a time the clocks skip moves to the first
    // time after the gap; now when no such date exists.
    static Date readTime(std::int64_t minute, const Calendar& calendar, Date now);
    // The picked date's hour and minute in the calendar, as a minute of the day within 0...1439.
    static std::int64_t writeTime(Date picked, const Calendar& calendar);
    // "Ends the next morning." for an overnight window, "All day." when start equals end.
    static std::string caption(const ScheduleWindow& window);

    QVariantList days() const;
    int startHour() const;
    int startMinute() const;
    int endHour() const;
    int endMinute() const;
    QString caption() const { return QString::fromUtf8(caption(m_window.get())); }
    QVariantMap texts() const;

    Q_INVOKABLE void setDay(int weekday, bool on);
    // A picker's hour and minute: the date today at that time, written back.
    Q_INVOKABLE void setStart(int hour, int minute);
    Q_INVOKABLE void setEnd(int hour, int minute);

Q_SIGNALS:
    void windowChanged();

private:
    DateComponents read(std::int64_t minute) const;
    std::int64_t picked(int hour, int minute) const;
    void write(ScheduleWindow window);

    Binding<ScheduleWindow> m_window;
    const ConditionEditorServices& m_services;
};

// The application of an app condition: its icon and name, or "Choose App"; the menu lists the
// running applications (read when it opens) and "Choose App…".
class AppChooserModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the condition row")
    Q_PROPERTY(QString bundleID READ bundleID NOTIFY appChanged)
    Q_PROPERTY(QString title READ title NOTIFY appChanged)
    // {bundleID, name} per running application.
    Q_PROPERTY(QVariantList apps READ apps NOTIFY appsChanged)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
public:
    using Chosen = std::function<void(const std::string& bundleID, const std::string& name)>;
    AppChooserModel(std::function<AppChoice()> app, Chosen chosen, const ConditionEditorServices& services,
                    QObject* parent = nullptr);

    QString bundleID() const;
    QString title() const;
    QVariantList apps() const;
    QVariantMap texts() const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE void choose(int index);
    Q_INVOKABLE void chooseOther();
    // The condition changed underneath.
    void appChangedOutside() { Q_EMIT appChanged(); }

Q_SIGNALS:
    void appChanged();
    void appsChanged();

private:
    std::function<AppChoice()> m_app;
    Chosen m_chosen;
    const ConditionEditorServices& m_services;
    std::vector<AppChoice> m_apps;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace beamwisp
