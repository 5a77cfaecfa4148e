#include "QtUserPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QUrl>

TUserPrompts::Button TQtUserPrompts::message(Kind kind, const QString &text, Buttons buttons,
                                             Button defaultButton)
{
    static const QMessageBox::Icon icons[] = {QMessageBox::Critical, QMessageBox::Warning,
                                              QMessageBox::Information, QMessageBox::Question};
    static const QPair<Button, QMessageBox::StandardButton> map[] = {
        {Ok, QMessageBox::Ok},
        {Yes, QMessageBox::Yes},
        {No, QMessageBox::No},
        {YesToAll, QMessageBox::YesToAll},
        {Cancel, QMessageBox::Cancel}};
    QMessageBox box(icons[kind], QApplication::applicationDisplayName(), text, {}, m_parent);
    for (const auto &[ours, theirs] : map) {
        if (buttons.testFlag(ours)) {
            box.addButton(theirs);
            if (ours == defaultButton)
                box.setDefaultButton(theirs);
        }
    }
    box.exec();
    const auto chosen = box.standardButton(box.clickedButton());
    for (const auto &[ours, theirs] : map) {
        if (theirs == chosen)
            return ours;
    }
    // Closed with Escape or the close box: the cancelling answer.
    return buttons.testFlag(Cancel) ? Cancel : buttons.testFlag(No) ? No : defaultButton;
}

QString TQtUserPrompts::openFileName(const QString &caption, const QString &path,
                                     const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, path, filter);
}

QString TQtUserPrompts::openFileNameWithFilter(const QString &caption, const QString &path,
                                               const QString &filter, QString &selectedFilter,
                                               const QString &defaultSuffix)
{
    QFileDialog dialog(m_parent, caption, path, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!selectedFilter.isEmpty())
        dialog.selectNameFilter(selectedFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

QString TQtUserPrompts::saveFileName(const QString &caption, const QString &path,
                                     const QString &filter)
{
    return QFileDialog::getSaveFileName(m_parent, caption, path, filter);
}

QString TQtUserPrompts::folderName(const QString &caption, const QString &path)
{
    // Folders only, no button to make a new one: the folder must already hold the data.
    QFileDialog dialog(m_parent, caption, path);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::ReadOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool TQtUserPrompts::openUrl(const QString &url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

bool TQtUserPrompts::chooseColor(QColor &color)
{
    const QColor chosen = QColorDialog::getColor(color, m_parent);
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

bool TQtUserPrompts::chooseFont(QFont &font, bool scalableOnly)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, m_parent, QString(),
                                              scalableOnly ? QFontDialog::ScalableFonts
                                                           : QFontDialog::FontDialogOptions());
    if (ok)
        font = chosen;
    return ok;
}
