#pragma once
// The main window's Load: the shared state as every run begins.

#include "app/MainWindowModel.h"
#include "state/Module1.h"

#include <memory>

// Runs the start-up steps in order with the given generator (seeded once, never again).
void RunStartUp(Module1& module, MainWindowModel& main, std::unique_ptr<RandomSource> random);
