# Bash completion of the antfac program: commands, their options, the
# values of the options that take a fixed set of them, and antenna names
# from the database the command line opens (its --db and --system).

# The antenna names that begin with the word being completed, each quoted
# for the shell (IGS names hold blanks), asked of the program itself.
_antfac_antennas() {
  # As typed, a name's blanks are escaped or it opens with a quote; names
  # hold neither backslashes nor quotes.
  local current=${1//\\/} program=${COMP_WORDS[0]} i
  current=${current#[\"\']}
  local -a asked=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --db|--system) asked+=("${COMP_WORDS[i]}" "${COMP_WORDS[i+1]}") ;;
    esac
  done
  local name
  while IFS= read -r name; do
    [[ $name == "$current"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
  done < <("$program" "${asked[@]}" list --names 2>/dev/null)
}

_antfac() {
  local current previous
  current=${COMP_WORDS[COMP_CWORD]}
  previous=${COMP_WORDS[COMP_CWORD-1]}

  local commands="show list slant convert pcc tables strings check-db rinex plot"
  local global="--db --system --table --json --by --suffix --radome-fallback --version --help"

  case $previous in
    --system) COMPREPLY=($(compgen -W "none survey rinex velloran" -- "$current")); return ;;
    --by) COMPREPLY=($(compgen -W "alias name number code" -- "$current")); return ;;
    --table) COMPREPLY=($(compgen -W "auto" -- "$current")); return ;;
    --db|--input) COMPREPLY=($(compgen -f -- "$current")); return ;;
    --out) COMPREPLY=($(compgen -f -X '!*.svg' -- "$current") $(compgen -d -- "$current")); return ;;
    --suffix|--match|--method|--el|--az|--step) return ;;
    --frequencies) COMPREPLY=($(compgen -W "G01,G02 G01,G05 R01,R02 E01,E05 E01,E07 C02,C07 C01,C05 J01,J02" -- "$current")); return ;;
  esac

  local command="" word
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    case " $commands " in
      *" $word "*) command=$word; break ;;
    esac
  done

  # The first word after an antenna command that is neither an option nor
  # an option's value is its antenna.
  case $command in
    show|slant|convert|pcc|plot)
      if [[ $current != -* ]]; then
        local after=0 value=0
        for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
          if [[ $value == 1 ]]; then value=0; continue; fi
          case $word in
            --db|--system|--table|--by|--suffix|--frequencies|--method|--el|--az|--step|--input|--out) value=1 ;;
            -*) ;;
            *) [[ $after == 1 ]] && return
               [[ $word == "$command" ]] && after=1 ;;
          esac
        done
        COMPREPLY=()
        _antfac_antennas "$current"
        return
      fi ;;
  esac

  local options
  case $command in
    show) options="--frequencies" ;;
    list) options="--match --names" ;;
    slant) options="--method" ;;
    convert) options="--method --method-record" ;;
    pcc) options="--el --az --grid --step --input --frequencies --clamp --offset --variation" ;;
    rinex) options="--frequencies"
           [[ $current == -* ]] || { COMPREPLY=($(compgen -f -- "$current")); return; } ;;
    plot) options="--out --frequencies" ;;
    check-db) options="--strict"
              [[ $current == -* ]] || { COMPREPLY=($(compgen -f -- "$current")); return; } ;;
    *) options="" ;;
  esac

  if [[ -z $command && $current != -* ]]; then
    COMPREPLY=($(compgen -W "$commands" -- "$current"))
  else
    COMPREPLY=($(compgen -W "$global $options" -- "$current"))
  fi
}
complete -F _antfac antfac
