#include "reports/report_test_support.hpp"
