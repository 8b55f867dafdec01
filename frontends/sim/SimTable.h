// The simulator's table, aligned for reading or comma-separated for tools.
#pragma once

#include <ostream>
#include <vector>

#include "frontends/sim/Simulation.h"

namespace frontends::sim {

void WriteTable(std::ostream& out, const std::vector<BotSummary>& rows);
void WriteCsv(std::ostream& out, const std::vector<BotSummary>& rows);

}  // namespace frontends::sim
