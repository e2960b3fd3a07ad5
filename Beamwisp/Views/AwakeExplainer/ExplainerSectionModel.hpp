#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <vector>

namespace beamwisp {

class AwakeExplainer;
class ExplainerRowModel;
class FileManagerActions;

// The section that shows what the explainer found: its caption, "Nothing else right now." for an
// empty report, else a row for each of the first `maxRows` owners in report order and a line for
// the ones left out, then one line per sleep trap. Follows the explainer; rows keep their owner
// while it stays shown. Trap texts are in the user's current calendar and locale. Main thread only.
class ExplainerSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY rowsChanged)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(QList<QObject*> rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString moreText READ moreText NOTIFY rowsChanged)
    // Each a map of "id", "symbol" and "text".
    Q_PROPERTY(QVariantList traps READ traps NOTIFY trapsChanged)
public:
    // The explainer and the file manager must outlive the section.
    ExplainerSectionModel(AwakeExplainer& explainer, std::size_t maxRows, FileManagerActions& files,
                          QObject* parent = nullptr);

    QString title() const;
    bool isEmpty() const { return m_rows.empty(); }
    QString emptyText() const;
    QList<QObject*> rows() const;
    QString moreText() const { return m_moreText; }
    QVariantList traps() const { return m_traps; }

Q_SIGNALS:
    void rowsChanged();
    void trapsChanged();

private:
    void updateRows();
    void updateTraps();

    AwakeExplainer& m_explainer;
    std::size_t m_maxRows;
    FileManagerActions& m_files;
    std::vector<ExplainerRowModel*> m_rows;  // children of this
    QString m_moreText;
    QVariantList m_traps;
};

}  // namespace beamwisp
