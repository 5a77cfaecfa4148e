#pragma once

#include "Passwords.h"

class QWidget;

// Asks for the password of a data source in a dialog whose box hides what is typed. The
// source is named by its connection string without passwords.
TPasswordPrompt passwordDialog(QWidget *parent);
