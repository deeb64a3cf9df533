# Bash completion of the antfac program: commands, their options, and the
# values of the options that take a fixed set of them.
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
  esac

  local command="" word
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    case " $commands " in
      *" $word "*) command=$word; break ;;
    esac
  done

  local options
  case $command in
    list) options="--match" ;;
    slant) options="--method" ;;
    convert) options="--method --method-record" ;;
    pcc) options="--el --az --grid --step --input" ;;
    plot) options="--out" ;;
    check-db) options="--strict"
              [[ $current == -* ]] || { COMPREPLY=($(compgen -f -- "$current")); return; } ;;
    rinex) [[ $current == -* ]] || { COMPREPLY=($(compgen -f -- "$current")); return; } ;;
    *) options="" ;;
  esac

  if [[ -z $command && $current != -* ]]; then
    COMPREPLY=($(compgen -W "$commands" -- "$current"))
  else
    COMPREPLY=($(compgen -W "$global $options" -- "$current"))
  fi
}
complete -F _antfac antfac
