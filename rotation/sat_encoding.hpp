// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clauses for the rotation solver on top of CaDiCaL: fresh variables, clauses, and counting
// (how many of some literals are true) by a totalizer, a tree of unary sums whose outputs say
// it exactly both ways, so one counter serves "at least", "at most" and "exactly". No Qt.
#include <chrono>
#include <initializer_list>
#include <memory>
#include <vector>

namespace CaDiCaL {
class Solver;
}

namespace quorvel::rotation {

class SatEncoding {
 public:
  SatEncoding();
  ~SatEncoding();
  SatEncoding(const SatEncoding&) = delete;
  SatEncoding& operator=(const SatEncoding&) = delete;

  // The solver's random seed: answers found may differ by seed, never whether one exists.
  void Seed(int seed);

  int NewVar() { return ++m_vars; }
  // The variables made so far are the solver's first decisions: the clauses are held until the
  // first Solve and then handed over with these numbered last, as the solver's queue starts
  // from the highest numbers. (Before the counts' variables, it searches the roster's cells.)
  void DecideFirst();
  void Clause(std::initializer_list<int> lits);
  void Clause(const std::vector<int>& lits);

  // out[j] (j = 0..limit) is true exactly when at least j + 1 of `lits` are; `limit` + 1
  // outputs at most (fewer when there are fewer literals).
  std::vector<int> Counter(const std::vector<int>& lits, int limit);
  void Exactly(const std::vector<int>& lits, int k);
  void AtLeast(const std::vector<int>& lits, int k);
  void AtMost(const std::vector<int>& lits, int k);

  // 10 satisfiable, 20 unsatisfiable, 0 stopped by the deadline. `assumptions` hold for this
  // call only.
  int Solve(std::chrono::steady_clock::time_point deadline, const std::vector<int>& assumptions);
  bool Value(int lit);

 private:
  std::vector<int> Totalizer(const std::vector<int>& lits, std::size_t from, std::size_t to,
                             int limit);
  void Add(int lit);
  int Map(int lit) const;
  void Flush();
  std::vector<int> m_pending;  // clauses before the first Solve, each ended by 0
  bool m_flushed = false;
  int m_primary = 0, m_total = 0;  // the variables decided first; all variables at the first Solve
  struct Deadline;
  std::unique_ptr<CaDiCaL::Solver> m_solver;
  std::unique_ptr<Deadline> m_deadline;
  int m_vars = 0;
};

}  // namespace quorvel::rotation
