#pragma once

#include "UserPrompts.h"

#include <QStringList>

// Answers in the user's place and remembers what was asked.
class TAnsweringPrompts : public TUserPrompts
{
public:
    struct Message
    {
        Kind kind;
        QString text;
    };
    QList<Message> messages;
    QList<Button> answers; // taken in order; the default button once they run out
    QStringList fileAnswers;
    QStringList fileQuestions;
    QStringList fileFilters; // the filter of each file question
    QStringList folderAnswers;
    QStringList filterAnswers;  // the filter "chosen" with each file answer, when given
    QStringList filtersOffered; // the filter each filtered chooser started on
    QStringList urls;
    QList<QColor> colorAnswers; // an invalid colour, or none left, cancels
    QList<QFont> fontAnswers;   // none left cancels
    QStringList colorQuestions; // the caption of each colour and font question

    TAnsweringPrompts() { setCurrent(this); }
    ~TAnsweringPrompts() override { setCurrent(nullptr); }

    Button message(Kind kind, const QString &text, Buttons, Button defaultButton) override
    {
        messages.append({kind, text});
        return answers.isEmpty() ? defaultButton : answers.takeFirst();
    }
    QString openFileName(const QString &caption, const QString &, const QString &filter) override
    {
        fileQuestions << caption;
        fileFilters << filter;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    QString openFileNameWithFilter(const QString &caption, const QString &path,
                                   const QString &filter, QString &selectedFilter,
                                   const QString &) override
    {
        filtersOffered << selectedFilter;
        if (!filterAnswers.isEmpty())
            selectedFilter = filterAnswers.takeFirst();
        return openFileName(caption, path, filter);
    }
    QString saveFileName(const QString &caption, const QString &, const QString &) override
    {
        fileQuestions << caption;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    QString folderName(const QString &caption, const QString &) override
    {
        fileQuestions << caption;
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }
    bool openUrl(const QString &url) override
    {
        urls << url;
        return true;
    }
    bool chooseColor(QColor &color, const QString &caption) override
    {
        colorQuestions << caption;
        if (colorAnswers.isEmpty() || !colorAnswers.first().isValid()) {
            if (!colorAnswers.isEmpty())
                colorAnswers.removeFirst();
            return false;
        }
        color = colorAnswers.takeFirst();
        return true;
    }
    bool chooseFont(QFont &font, bool, const QString &caption) override
    {
        colorQuestions << caption;
        if (fontAnswers.isEmpty())
            return false;
        font = fontAnswers.takeFirst();
        return true;
    }
};
