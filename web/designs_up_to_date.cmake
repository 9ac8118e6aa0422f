# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Exports the designs afresh and compares them with the page's committed copy.
execute_process(COMMAND ${EXPORTER} ${FRESH} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the exporter failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${FRESH} RESULT_VARIABLE different)
if(different)
    message(FATAL_ERROR "web/page/designs.js is out of date: build the target regenerate-designs and commit it")
endif()
