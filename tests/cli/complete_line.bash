# SPDX-License-Identifier: MIT
# Runs a completion function as bash does on a command line being typed and prints what it
# offers, one a line.
# Usage: bash complete_line.bash BASH_COMPLETION_LIBRARY COMPLETION FUNCTION LINE
# shellcheck source=/dev/null # the library and the completion, named by the caller
source "$1"
# shellcheck source=/dev/null
source "$2"
COMP_LINE=$4
COMP_POINT=${#COMP_LINE}
# The words as readline splits them, "=" a word of its own.
read -ra COMP_WORDS <<<"${COMP_LINE//=/ = }"
[[ $COMP_LINE == *[\ =] ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
"$3" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
