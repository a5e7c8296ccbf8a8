/*
 * Brings the shared module and the window's model to their starting state in order, taking over
 * the random generator first.
 */
#include "app/StartUp.h"

void RunStartUp(Module1& module, MainWindowModel& main, std::unique_ptr<RandomSource> random) {
    module.Random = std::move(random);
    module.AcsLast = -1;
    module.AcsEntries.assign(1, PatternRecord{});
    module.ColorValid.Fill(-1);
    main.Converted = StartingConversion();
    SelectColorSet(module, main, ColorSet::VendrickNew);
    module.SelectedColor = 15;
}
