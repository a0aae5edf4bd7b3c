# Writes OUTPUT, a C++ source that holds every reference case of CASES_DIR (tests/reference):
# its answers, its data files, the report it must write and its exit status, byte for byte.
file(GLOB case_dirs LIST_DIRECTORIES true "${CASES_DIR}/*")
set(cases "")
foreach(dir IN LISTS case_dirs)
  if(NOT IS_DIRECTORY "${dir}" OR NOT EXISTS "${dir}/expected.lis")
    continue()
  endif()
  get_filename_component(name "${dir}" NAME)
  file(READ "${dir}/status" status)
  string(STRIP "${status}" status)
  set(files "")
  file(GLOB entries RELATIVE "${dir}" "${dir}/*")
  list(SORT entries)
  foreach(entry IN LISTS entries)
    file(READ "${dir}/${entry}" bytes HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${bytes}")
    if(entry STREQUAL "answers.txt")
      set(answers "std::string(\"${bytes}\", sizeof(\"${bytes}\") - 1)")
    elseif(entry STREQUAL "expected.lis")
      set(expected "std::string(\"${bytes}\", sizeof(\"${bytes}\") - 1)")
    elseif(NOT entry STREQUAL "status")
      string(APPEND files "{\"${entry}\", std::string(\"${bytes}\", sizeof(\"${bytes}\") - 1)}, ")
    endif()
  endforeach()
  string(APPEND cases "    {\"${name}\", ${answers}, {${files}}, ${expected}, ${status}},\n")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made by cmake/embed_reference_cases.cmake from tests/reference: do not edit.\n"
     "#include \"run/self_test.hpp\"\n\n"
     "const std::vector<ReferenceCase>& referenceCases() {\n"
     "  static const std::vector<ReferenceCase> kCases = {\n${cases}  };\n"
     "  return kCases;\n}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.new" "${OUTPUT}")
