// The TODS options of quorvel-calc.
#include "cli/tods_command.hpp"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/calc_command.hpp"
#include "cli/report_command.hpp"

namespace quorvel {

// Declares the feed options, checks them and loads the feed's week into the session. The parser
// writes straight into o.request, so o must outlive parsing; it also refuses --runs beside --tods
// and the other options without it. CheckTodsOptions then settles what depends on the report, and
// LoadTodsWeek reads the week with the engine's day names.
void AddTodsOptions(CLI::App& app, TodsOptions& o, CLI::Option* runs) {
  TodsRequest& r = o.request;
  auto* tods = app.add_option("--tods", r.directory,
                              "Read the run totals of a week from the TODS feed in DIR "
                              "(run_events.txt and the calendars), in place of --runs");
  tods->type_name("DIR")->excludes(runs);
  app.add_option("--week", r.week,
                 "With --tods: any date (YYYY-MM-DD) of the Monday-to-Sunday "
                 "week to count")
      ->type_name("DATE")
      ->needs(tods);
  app.add_option("--job-type", r.jobType, "With --tods: count only runs of this job_type")
      ->type_name("TEXT")
      ->needs(tods);
  app.add_option("--write-run-files", r.runFilesDirectory,
                 "With --tods: also write the week's run lines as seven run information "
                 "files OUTDIR/DAY.txt, named by the settings file's day names")
      ->type_name("OUTDIR")
      ->needs(tods);
}

std::optional<std::string> CheckTodsOptions(const TodsOptions& o, const ReportOptions& report) {
  const bool tods = !o.request.directory.empty();
  if (report.report == "tods") {
    if (!tods) return "--report tods writes the assignments of a feed's week: it needs --tods";
    if (!report.runFiles.empty())
      return "--report tods deals the feed's own runs: --run-file does not go with it";
  }
  // Nothing is left to check: the parser has refused --week, --job-type and --write-run-files
  // without --tods.
  if (!tods) return std::nullopt;
  return CheckTodsRequest(o.request);
}

bool LoadTodsWeek(const TodsOptions& o, CalcSession& s, std::vector<int>& runs, std::ostream& err) {
  TodsOutcome outcome = ReadTodsWeek(o.request, s.engine.DayName);
  // A week that cannot be read leaves runs and s.feed untouched.
  if (!outcome.ok()) {
    err << "quorvel-calc: " << outcome.problem << "\n";
    return false;
  }
  for (const std::string& warning : outcome.warnings)
    err << "quorvel-calc: warning: " << warning << "\n";
  const auto totals = outcome.week.RunTotals();
  // Element 0 is skipped, so Monday's total lands in runs[0]. The totals are taken before the week
  // is moved into the session.
  runs.assign(totals.begin() + 1, totals.end());
  s.feed = std::make_shared<const TodsWeek>(std::move(outcome.week));
  return true;
}

}  // namespace quorvel
