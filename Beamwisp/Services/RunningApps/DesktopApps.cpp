#include "Beamwisp/Services/RunningApps/DesktopApps.hpp"

#include "Beamwisp/Services/AppIcons/AppIconCache.hpp"
#include "Foundation/UserContext.hpp"
#include "Linux/Applications/DesktopEntries.hpp"
#include "Linux/Systemd/RunningApplications.hpp"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <map>
#include <memory>

namespace beamwisp::RunningApps {

namespace {

// The language that desktop entries' names are read in, as the C library takes it from the
// environment.
std::string messagesLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return {};
}

DesktopEntries environmentEntries() {
    return DesktopEntries(DesktopEntries::dataFolders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"),
                                                      UserContext::current().homeFolder()));
}

}  // namespace

QDialog* chooseApp(const std::vector<App>& apps, std::function<void(const App& app)> then) {
    auto* dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Choose an Application"));
    dialog->resize(360, 420);
    auto* search = new QLineEdit(dialog);
    search->setObjectName(QStringLiteral("search"));
    search->setPlaceholderText(QStringLiteral("Search"));
    search->setClearButtonEnabled(true);
    auto* list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("apps"));
    list->setIconSize(QSize(AppIconCache::iconSide, AppIconCache::iconSide));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QPushButton* choose = buttons->button(QDialogButtonBox::Ok);
    choose->setText(QStringLiteral("Choose"));
    choose->setEnabled(false);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(search);
    layout->addWidget(list);
    layout->addWidget(buttons);

    // Each application's icon, looked up once and shown whenever its row is listed.
    auto icons = std::make_shared<std::map<std::string, QIcon>>();
    const auto show = [list, icons](const std::vector<App>& shown) {
        list->clear();
        for (const auto& app : shown) {
            auto* item = new QListWidgetItem(QString::fromStdString(app.name), list);
            item->setData(Qt::UserRole, QString::fromStdString(app.bundleID));
            item->setToolTip(QString::fromStdString(app.bundleID));
            if (const auto found = icons->find(app.bundleID); found != icons->end()) item->setIcon(found->second);
        }
        if (list->count() > 0) list->setCurrentRow(0);
    };
    show(apps);
    for (const auto& app : apps) {
        AppIconCache::shared().icon(
            app.bundleID, [list = QPointer<QListWidget>(list), icons, id = app.bundleID](std::optional<QImage> image) {
                if (!image) return;
                QMetaObject::invokeMethod(qApp, [list, icons, id, icon = QIcon(QPixmap::fromImage(*image))] {
                    if (!list) return;
                    (*icons)[id] = icon;
                    for (int row = 0; row < list->count(); ++row)
                        if (list->item(row)->data(Qt::UserRole).toString().toStdString() == id)
                            list->item(row)->setIcon(icon);
                });
            });
    }

    QObject::connect(search, &QLineEdit::textChanged, list,
                     [show, apps](const QString& typed) { show(matching(apps, typed.toStdString())); });
    // Return in the field chooses the selected row, the first that matches unless another was picked.
    QObject::connect(search, &QLineEdit::returnPressed, dialog, [list, dialog] {
        if (list->currentItem()) dialog->accept();
    });
    QObject::connect(list, &QListWidget::currentRowChanged, choose,
                     [choose](int row) { choose->setEnabled(row >= 0); });
    QObject::connect(list, &QListWidget::itemActivated, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::accepted, dialog, [list, then = std::move(then)] {
        const QListWidgetItem* item = list->currentItem();
        if (!item) return;
        then(App{item->data(Qt::UserRole).toString().toStdString(), item->text().toStdString()});
    });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

std::vector<App> installedApps(std::string_view ownID) {
    return installed(environmentEntries().installed(messagesLanguage()), ownID, UserContext::current().locale());
}

DesktopEntryCache environmentEntryCache() { return DesktopEntryCache(environmentEntries()); }

std::vector<Instance> runningInstances(Bus& sessionBus, std::string_view ownID, DesktopEntryCache& entries) {
    const std::string language = messagesLanguage();
    return instances(
        RunningApplications::instances(sessionBus), [&](std::string_view id) { return entries.entry(id, language); },
        ownID, UserContext::current().locale());
}

std::vector<App> runningApps(Bus& sessionBus, std::string_view ownID, DesktopEntryCache& entries) {
    const std::string language = messagesLanguage();
    return list(
        RunningApplications::instances(sessionBus), [&](std::string_view id) { return entries.entry(id, language); },
        ownID, UserContext::current().locale());
}

}  // namespace beamwisp::RunningApps
