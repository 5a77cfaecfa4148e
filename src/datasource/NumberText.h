#pragma once

#include <QString>

// A number as a person writes it: whole numbers with every digit and no decimal point
// (100000, not 1e+05), fractions in plain notation (0.0001) with the shortest digits that read
// back as the same double, and no more than the 15 significant digits a double holds, so that
// the noise of binary arithmetic (0.1 + 0.2) prints as 0.3.
QString numberText(double value);
