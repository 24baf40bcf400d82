# Runs the embedding example in an empty writable folder and fails unless it exits 0 having
# shown the title screen, received the game's end event and ended, with the game's log on
# standard error.
# Usage: cmake -DAPP=PROGRAM -DWORK=FOLDER -P RunEmbedApp.cmake
foreach(name APP WORK)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "RunEmbedApp: ${name} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${APP}" "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE log)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "RunEmbedApp: ${APP} exited with ${status}; its log:\n${log}")
endif()

set(expected_out "embed: title screen shown at frame " "embed: game event PeGameEnd GameOver" "embed: the game ended")
foreach(line IN LISTS expected_out)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "RunEmbedApp: no line '${line}' in the output")
  endif()
endforeach()
# The title screen's own log line, and the app's steps to the background and back.
foreach(line "CLoginMain::init" "CExitTip::init" "进入后台" "进入前台")
  string(FIND "${log}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "RunEmbedApp: no line '${line}' in the game's log:\n${log}")
  endif()
endforeach()
