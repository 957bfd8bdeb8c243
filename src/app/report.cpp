#include "app/report.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace cub {

std::string RunReportJson(const RunReport& r) {
  // ordered_json keeps the fields in the order written here, which is the order readers see.
  nlohmann::ordered_json j;
  j["level"] = r.level;
  j["seed"] = r.seed;
  j["status"] = r.status;
  j["score"] = r.score;
  j["stars"] = r.stars;
  j["movesLeft"] = r.movesLeft;
  j["shotsFired"] = r.shotsFired;
  j["cubsRescued"] = r.cubsRescued;
  j["cubsTotal"] = r.cubsTotal;
  j["bubblesLeft"] = r.bubblesLeft;
  j["colorsInGame"] = r.colorsInGame;
  j["frames"] = r.frames;
  j["simulatedSeconds"] = std::round(r.simulatedSeconds * 1000.0) / 1000.0;
  return j.dump();
}

void PrintRunReport(const RunReport& r) {
  std::string line = RunReportJson(r);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace cub
