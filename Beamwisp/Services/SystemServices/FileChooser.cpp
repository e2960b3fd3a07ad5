/*
 * Lets the person pick files through the desktop portal, or through Qt's own dialog when there is
 * no portal for the kind of choice or it fails midway. chooseFiles decides between the two and
 * passes the result to a callback; chooseFilesAndWait wraps it in a local event loop for callers
 * that need the result at once. Both routes work on the same FileChoice, so the fallback asks the
 * same question.
 */
#include "Beamwisp/Services/SystemServices/FileChooser.hpp"

#include "Beamwisp/Services/Loop/QtEventLoop.hpp"

#include <QAbstractItemView>
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <optional>
#include <utility>

namespace beamwisp {
namespace {

// The portal's chooser on a connection of its own, for one choice.
struct PortalChoice {
    // The order matters: members are destroyed in reverse, so the chooser goes before the bus it
    // was built on, and the bus before the loop it is attached to.
    QtEventLoop loop;
    Bus bus;
    PortalFileChooser chooser;
    explicit PortalChoice(Bus opened) : bus(std::move(opened)), chooser(bus) { bus.attach(loop); }
};

// Null both when the session bus cannot be opened and when the portal does not offer this kind of
// choice; the caller treats the two alike.
std::unique_ptr<PortalChoice> portalFor(FileChoice::Kind kind) {
    auto bus = Bus::openUser();
    if (!bus) return nullptr;
    auto portal = std::make_unique<PortalChoice>(std::move(*bus));
    if (!portal->chooser.available(kind)) return nullptr;
    return portal;
}

QString qt(const std::string& text) { return QString::fromStdString(text); }

void chooseWithQt(const FileChoice& choice, std::function<void(std::vector<std::filesystem::path>)> done) {
    auto* dialog = new QFileDialog(nullptr, qt(choice.title), choice.folder ? qt(choice.folder->string()) : QString());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The list and tree views looked up further down exist only in Qt's own dialog, not in a
    // native one.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    using Kind = FileChoice::Kind;
    dialog->setAcceptMode(choice.kind == Kind::saveFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (choice.kind == Kind::openFolder) {
        dialog->setFileMode(QFileDialog::Directory);
        // Adds to the options already set, so DontUseNativeDialog stays. ReadOnly keeps the person
        // from creating, renaming or deleting folders in the dialog.
        dialog->setOptions(dialog->options() | QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    } else {
        // Saving wins over multiple: a saveFile choice gets AnyFile, which allows a name that does
        // not exist yet, even when multiple is set.
        dialog->setFileMode(choice.kind == Kind::saveFile ? QFileDialog::AnyFile
                            : choice.multiple             ? QFileDialog::ExistingFiles
                                                          : QFileDialog::ExistingFile);
    }
    // Several folders at once, as the list and the detail view both allow.
    if (choice.multiple && choice.kind == Kind::openFolder)
        for (const char* name : {"listView", "treeView"})
            if (auto* view = dialog->findChild<QAbstractItemView*>(QLatin1String(name)))
                view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (!choice.acceptLabel.empty()) dialog->setLabelText(QFileDialog::Accept, qt(choice.acceptLabel));
    if (!choice.fileName.empty()) dialog->selectFile(qt(choice.fileName));
    QStringList filters;
    // A name "JSON" with the glob "*.json" becomes "JSON (*.json)", the form from which Qt reads
    // the pattern in the parentheses.
    for (const auto& [name, glob] : choice.filters) filters << QStringLiteral("%1 (%2)").arg(qt(name), qt(glob));
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Forces the native window to be created; until then windowHandle() is null and no transient
    // parent could be set.
    dialog->winId();
    if (QWindow* parent = QGuiApplication::focusWindow()) dialog->windowHandle()->setTransientParent(parent);
    auto shared = std::make_shared<std::function<void(std::vector<std::filesystem::path>)>>(std::move(done));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, shared](int result) {
        std::vector<std::filesystem::path> chosen;
        if (result == QDialog::Accepted)
            for (const auto& file : dialog->selectedFiles()) chosen.emplace_back(file.toStdString());
        // The function is emptied before it runs, so done is called once at most. A cancelled
        // dialog passes on an empty list.
        if (*shared) std::exchange(*shared, nullptr)(std::move(chosen));
    });
    dialog->open();
}

}  // namespace

void chooseFiles(const FileChoice& choice, std::function<void(std::vector<std::filesystem::path>)> done) {
    FileChoice asked = choice;
    // The portal takes an X11 parent as "x11:" and the window ID in hexadecimal: 60817415 gives
    // "x11:3a00007". On other platforms parentWindow stays as the caller set it.
    if (QWindow* front = QGuiApplication::focusWindow();
        front && QGuiApplication::platformName() == QLatin1String("xcb"))
        asked.parentWindow = "x11:" + QString::number(front->winId(), 16).toStdString();
    std::shared_ptr<PortalChoice> portal = portalFor(asked.kind);
    if (!portal) return chooseWithQt(asked, std::move(done));
    // The connection lives until the answer, which it carries.
    portal->chooser.choose(asked, [portal, asked, done = std::move(done)](PortalFileChooser::Answer answer) mutable {
        if (answer) {
            done(std::move(*answer));
        } else {
            chooseWithQt(asked, std::move(done));  // the portal went away: Qt's dialog after all
        }
        // Let go of the connection once its dispatch has returned.
        QTimer::singleShot(0, qApp, [portal = std::move(portal)] {});
    });
}

std::vector<std::filesystem::path> chooseFilesAndWait(const FileChoice& choice) {
    QEventLoop waiting;
    std::optional<std::vector<std::filesystem::path>> chosen;
    chooseFiles(choice, [&](std::vector<std::filesystem::path> files) {
        chosen = std::move(files);
        waiting.quit();
    });
    // If the answer came before this point, quit() had no running loop to end, and exec() would
    // then wait for an answer that had already been given.
    if (!chosen) waiting.exec();
    return chosen.value_or(std::vector<std::filesystem::path>{});
}

}  // namespace beamwisp
