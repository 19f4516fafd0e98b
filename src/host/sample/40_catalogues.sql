-- A range time counts hundredths of a second since midnight, plus one: an hour is 360000.
INSERT INTO HOR (HORARIO, DESCRIPCION, H_INI_TIME, H_FIN_TIME, H_INI, H_FIN, TOLERANCIA) VALUES
  ('01', 'Oficina', '1900-01-01 07:30:00.00', '1900-01-01 17:00:00.00', 2700001, 6120001, 10),
  ('02', 'Planta, mañana', '1900-01-01 06:00:00.00', '1900-01-01 14:00:00.00', 2160001, 5040001, 5),
  ('03', 'Planta, tarde', '1900-01-01 14:00:00.00', '1900-01-01 22:00:00.00', 5040001, 7920001, 5),
  ('04', 'Planta, noche', '1900-01-01 22:00:00.00', '1900-01-01 06:00:00.00', 7920001, 2160001, 5),
  ('05', 'Medio tiempo', '1900-01-01 08:00:00.00', '1900-01-01 12:00:00.00', 2880001, 4320001, 10);

INSERT INTO HCP (HORARIO, CLASE_DIA, CONCEPTO, HORAS, HOR_VLR, H_INI, H_FIN, DCTO_ALIM, PRIORIDAD, GRUPOCPTOS) VALUES
  ('01', 'O', '1001', 8, 'H', 2700001, 6120001, 1.5, 1, 'Ordinario'),
  ('01', 'O', '1101', 2, 'H', 6120001, 6840001, 0, 2, 'Extras'),
  ('01', 'S', '1101', 4, 'H', 2880001, 4320001, 0, 2, 'Extras'),
  ('02', 'O', '1001', 8, 'H', 2160001, 5040001, 0.5, 1, 'Ordinario'),
  ('02', 'O', '1101', 2, 'H', 5040001, 5760001, 0, 2, 'Extras'),
  ('02', 'D', '1111', 0.75, 'F', 0, 0, 0, 1, 'Recargo'),
  ('02', 'F', '1111', 0.75, 'F', 0, 0, 0, 1, 'Recargo'),
  ('02', 'F', '1103', 2, 'H', 5040001, 5760001, 0, 2, 'Extras'),
  ('03', 'O', '1001', 8, 'H', 5040001, 7920001, 0.5, 1, 'Ordinario'),
  ('03', 'O', '1110', 0, 'R', 7560001, 7920001, 0, 2, 'Recargo'),
  ('04', 'O', '1001', 8, 'H', 7920001, 2160001, 0.5, 1, 'Ordinario'),
  ('04', 'O', '1110', 0, 'R', 7920001, 2160001, 0, 2, 'Recargo'),
  ('04', 'O', '1203', 9500, 'V', 0, 0, 0, 3, 'Ordinario');
UPDATE HCP SET NONEGOCIABLE = '1', RESPETAHINI = 'S', RESPETAHFIN = 'S' WHERE CONCEPTO = '1110';

INSERT INTO TCOT (TIPO_COTIZANTE, DESCRIPCION, ID_ALTERNA, COD_TIPO, COD_SUBTIPO, TOPE_SMLV,
                  COT_SALUD, COT_PENSION, COT_RIESGOS, COT_PARAFISCALES, PENSIONADO) VALUES
  ('01', 'Dependiente', 'DEP', '1', '0', 1, 1, 1, 1, 1, '0'),
  ('01-1', 'Dependiente pensionado por vejez', 'PEN', '1', '1', 1, 1, 0, 1, 1, '1'),
  ('12', 'Aprendiz en etapa lectiva', 'LEC', '12', '0', 1, 1, 0, 0, 0, '0'),
  ('19', 'Aprendiz en etapa productiva', 'PRO', '19', '0', 1, 1, 0, 1, 0, '0'),
  ('51', 'Trabajador de tiempo parcial', 'PAR', '51', '0', 0.25, 0, 1, 1, 1, '0');
UPDATE TCOT SET COMPARTIDA = '0', PEN_RES_EXT = '0', PEN_PAG_EXT = '0';

INSERT INTO PCI (PROCESO, DESCRIPCION, PRIORIDAD, ESTADO, REVERSAR) VALUES
  ('CIE01', 'Cierre de periodo', 40, 0, '1'), ('CIE02', 'Traslado de acumulados', 10, 0, '1'),
  ('CIE03', 'Contabilización de la nómina', 30, 0, '0'), ('CONSO', 'Consolidación de prestaciones', 20, 1, '0');
