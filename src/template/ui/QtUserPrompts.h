/*
 * Declares the Qt implementation of the program's user prompts, which shows every dialog over one
 * parent widget that can be replaced after construction.
 */
#pragma once

#include "UserPrompts.h"

class QWidget;

// The prompts of the desktop program: QMessageBox, QFileDialog and the desktop's browser.
class TQtUserPrompts : public TUserPrompts
{
public:
    explicit TQtUserPrompts(QWidget *parent = nullptr) : m_parent(parent) {}
    // Lets the prompts follow a window created after this object; with a null parent the dialogs
    // have no owner window.
    void setParent(QWidget *parent) { m_parent = parent; }

    Button message(Kind kind, const QString &text, Buttons buttons, Button defaultButton) override;
    QString openFileName(const QString &caption, const QString &path,
                         const QString &filter) override;
    QString openFileNameWithFilter(const QString &caption, const QString &path,
                                   const QString &filter, QString &selectedFilter,
                                   const QString &defaultSuffix) override;
    QString saveFileName(const QString &caption, const QString &path,
                         const QString &filter) override;
    QString folderName(const QString &caption, const QString &path) override;
    bool openUrl(const QString &url) override;
    bool chooseColor(QColor &color, const QString &caption) override;
    bool chooseFont(QFont &font, bool scalableOnly, const QString &caption) override;

private:
    // Not deleted here, so the widget must outlive any prompt shown over it.
    QWidget *m_parent;
};
