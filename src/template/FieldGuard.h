#pragma once

// While above zero, the editor does not widen selections to whole fields: the field dialogs
// and the labels dialog raise it while they move the caret themselves.
extern int FieldGuardSuspend;

class TFieldGuardSuspension
{
public:
    TFieldGuardSuspension() { ++FieldGuardSuspend; }
    ~TFieldGuardSuspension() { --FieldGuardSuspend; }
    TFieldGuardSuspension(const TFieldGuardSuspension &) = delete;
    TFieldGuardSuspension &operator=(const TFieldGuardSuspension &) = delete;
};
