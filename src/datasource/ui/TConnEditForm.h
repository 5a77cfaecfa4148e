#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TConnEditForm;
}

// The connection string editor: a data link file (a bare name in the data link folder, or a
// full path) or a connection string typed or built with TConnBuilder.
class TConnEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TConnEditForm(QWidget *parent = nullptr); // FormCreate
    ~TConnEditForm() override;

    // The per-user folder of data link files; overridable for tests through
    // VANTERO_DATA_LINKS.
    static QString dataLinkFolder();

    // The new connection string, or the given one when the user cancels.
    QString EditConnectionString(const QString &text);

    // What Build runs in place of the system's data link dialog: given the current string,
    // the built one, or the given one when cancelled. Tests answer in the user's place.
    using Builder = std::function<QString(QWidget *parent, const QString &initial)>;
    void setBuilder(Builder builder) { m_builder = std::move(builder); }

    void BrowseClick();
    void BuildClick();
    void SourceButtonClick();

private:
    std::unique_ptr<Ui::TConnEditForm> ui;
    Builder m_builder;
    // The string whose passwords the edit box shows as placeholders: the given or the built one.
    QString m_given;
};
