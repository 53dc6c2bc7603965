# Writes the font's table with FontWidths and fails unless it is the shipped one, byte for byte.
execute_process(COMMAND ${TOOL} ${FONT} ${WRITTEN} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
    message(FATAL_ERROR "FontWidths failed on ${FONT}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WRITTEN} ${SHIPPED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${SHIPPED} is not the table of ${FONT}: build the font-widths target")
endif()
